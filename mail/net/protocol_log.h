#pragma once

#include <QByteArray>
#include <QLoggingCategory>

namespace mail {

// "brindle.mail": connection events, on by default at info level.
Q_DECLARE_LOGGING_CATEGORY(mailLog)
// "brindle.mail.protocol": every line sent and received, off unless debugging is
// switched on with the rule "brindle.mail.protocol.debug=true". Callers pass lines
// that are already redacted: credentials never reach this log.
Q_DECLARE_LOGGING_CATEGORY(protocolLog)

class ProtocolLog {
public:
    static void sent(const char* protocol, const QByteArray& line);
    static void received(const char* protocol, const QByteArray& line);
};

} // namespace mail
