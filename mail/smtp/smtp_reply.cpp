/*
 * Builds SMTP replies from single lines and renders them back as text. Lines go into addLine until
 * it returns true; take then hands the reply over and empties the reader for the next one. A
 * malformed line throws a protocol MailError.
 */
#include "mail/smtp/smtp_reply.h"

#include <QRegularExpression>

#include "mail/net/mail_error.h"

namespace mail::smtp {

namespace {

[[noreturn]] void fail(const QString& what) {
    throw MailError(ErrorKind::Protocol, QString(),
                    QStringLiteral("unreadable SMTP reply: ") + what);
}

} // namespace

QByteArray SmtpReply::enhancedCode() const {
    if (lines.isEmpty())
        return {};
    // The word boundary rejects overlong parts: "5.1.1 Unknown" gives "5.1.1", while "5.1.1234 x"
    // gives nothing.
    static const QRegularExpression pattern(QStringLiteral("^([245]\\.\\d{1,3}\\.\\d{1,3})\\b"));
    const auto match = pattern.match(QString::fromLatin1(lines.front()));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QString SmtpReply::text() const {
    QStringList texts;
    for (const QByteArray& line : lines)
        texts << QString::fromUtf8(line);
    return QString::number(code) + u' ' + texts.join(u' ');
}

QList<QByteArray> SmtpReply::rawLines() const {
    QList<QByteArray> raw;
    for (qsizetype i = 0; i < lines.size(); ++i)
        raw.append(QByteArray::number(code) + (i + 1 < lines.size() ? '-' : ' ') + lines[i]);
    return raw;
}

bool SmtpReplyReader::addLine(const QByteArray& line) {
    if (line.size() < 3)
        fail(QStringLiteral("a line is too short"));
    bool ok = false;
    const int code = line.left(3).toInt(&ok);
    if (!ok || code < 100 || code > 599)
        fail(QStringLiteral("a line has no reply code"));
    // m_reply.code means something only once a first line is stored, hence the emptiness check.
    if (!m_reply.lines.isEmpty() && code != m_reply.code)
        fail(QStringLiteral("the lines of one reply carry different codes"));
    if (line.size() > 3 && line[3] != ' ' && line[3] != '-')
        fail(QStringLiteral("a reply code is not followed by a space or hyphen"));
    if (m_reply.lines.size() >= kMaxLines)
        fail(QStringLiteral("a reply has too many lines"));
    m_reply.code = code;
    // Skips the code and its separator; for a bare "250" this is past the end and stores an empty
    // line.
    m_reply.lines.append(line.mid(4));
    // A space or a bare code ends the reply; a hyphen announces more lines.
    return line.size() == 3 || line[3] == ' ';
}

SmtpReply SmtpReplyReader::take() {
    return std::exchange(m_reply, SmtpReply());
}

} // namespace mail::smtp
