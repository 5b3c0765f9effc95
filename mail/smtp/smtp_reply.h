#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace mail::smtp {

// One SMTP reply: its code and the text of each of its lines ("250-a", "250 b").
struct SmtpReply {
    int code = 0;
    QList<QByteArray> lines;

    // "5.1.1" when the first line carries an enhanced status code (RFC 3463).
    QByteArray enhancedCode() const;
    QString text() const;
    // The reply as its raw lines ("250-...", "250 ..."), as the greeting parser reads it.
    QList<QByteArray> rawLines() const;
};

// Collects reply lines until a reply is complete; refuses lines that are not SMTP.
class SmtpReplyReader {
public:
    static constexpr qsizetype kMaxLines = 1000;

    // Adds one line (without its line break); true once the reply is complete.
    bool addLine(const QByteArray& line);
    SmtpReply take();

private:
    SmtpReply m_reply;
};

} // namespace mail::smtp
