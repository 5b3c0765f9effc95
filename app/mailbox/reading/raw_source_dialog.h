#pragma once

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "mailbox/model/mail_list_item.h"

class QLabel;
class QTextEdit;

namespace brindle {

// The whole message as text, read-only and monospace, with a copy button. It shows the
// text it was opened with, whatever the open message becomes.
class RawSourceDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNarrowBelow = 720;

    RawSourceDialog(const QString& subject, const QString& rawSource, QWidget* parent = nullptr);

    // Puts the text on the clipboard and says so; the dialog stays open.
    void copyRawSource();
    void setNarrow(bool narrow);
    // The margins from the window's sides and from its top and bottom.
    static QMargins insetsFor(const QSize& window);

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_rawSource;
    QTextEdit* m_text;
};

// Opens the dialog over a dimmed window for the item's raw source and returns when it
// closes; nothing without a raw source.
QCoro::Task<> showRawSourceDialog(QWidget* context, MailListItem item);

} // namespace brindle
