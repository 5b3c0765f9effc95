#pragma once

#include <QString>
#include <QWidget>

#include "message_view/web/mail_body_view.h"

namespace brindle {

// An open message's HTML body at the height of its content, or its fallback text.
class MessageHtmlBody : public QWidget {
    Q_OBJECT

public:
    explicit MessageHtmlBody(QWidget* parent = nullptr);

    // `html` is the message's prepared body; `fallbackText` its plain text, else its
    // preview. The same HTML again changes nothing. After the engine failed (its
    // renderer died), the next body gets a new page.
    void setContent(const QString& html, const QString& fallbackText);
    QString html() const { return m_html; }

    // Who opens clicked links; the system's browser or mail program unless set.
    void setLinkOpener(MailLinkOpener opener);
    MailBodyView* bodyView() const { return m_view; }

private:
    MailLinkOpener m_opener;
    MailBodyView* m_view = nullptr;
    QString m_html;
};

} // namespace brindle
