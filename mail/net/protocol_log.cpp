#include "mail/net/protocol_log.h"

namespace mail {

Q_LOGGING_CATEGORY(mailLog, "brindle.mail", QtInfoMsg)
Q_LOGGING_CATEGORY(protocolLog, "brindle.mail.protocol", QtInfoMsg)

namespace {

// Long literals (whole messages) would flood the log; their start is enough.
constexpr qsizetype kMaxLoggedBytes = 512;

QByteArray printable(const QByteArray& line) {
    QByteArray shown = line.left(kMaxLoggedBytes);
    while (shown.endsWith('\n') || shown.endsWith('\r'))
        shown.chop(1);
    if (line.size() > kMaxLoggedBytes)
        shown += "... (" + QByteArray::number(line.size()) + " bytes)";
    return shown;
}

} // namespace

// qCDebug evaluates its arguments only while the category is on, so a quiet log costs
// no copy of the line.
void ProtocolLog::sent(const char* protocol, const QByteArray& line) {
    qCDebug(protocolLog, "%s C: %s", protocol, printable(line).constData());
}

void ProtocolLog::received(const char* protocol, const QByteArray& line) {
    qCDebug(protocolLog, "%s S: %s", protocol, printable(line).constData());
}

} // namespace mail
