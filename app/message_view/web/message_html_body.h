#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace brindle {

// An open message's HTML body at the height of its content, or its fallback text.
class MessageHtmlBody : public QWidget {
    Q_OBJECT

public:
    explicit MessageHtmlBody(QWidget* parent = nullptr);

    // `html` is the message's prepared body; `fallbackText` its plain text, else its
    // preview. The same HTML again changes nothing.
    void setContent(const QString& html, const QString& fallbackText);
    QString html() const { return m_html; }

private:
    QLabel* m_fallback;
    QString m_html;
};

} // namespace brindle
