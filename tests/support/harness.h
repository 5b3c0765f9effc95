#pragma once

#include <stdexcept>

#include <QString>

namespace brindle::test {

// What the test harness (scripts/lib/test-env.sh) started, read from the variables it
// sets. A test that needs a server and finds it missing fails: it never skips.
class HarnessMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MailServer {
    QString host;
    quint16 imapPort = 0;
    quint16 smtpPort = 0;
};

struct MailAccount {
    QString address;
    QString password;
};

QString harnessValue(const char* name);
MailServer mailServer();
QString caFile();
// A certificate and key for a host name that no test server uses.
QString otherHostCertificateFile();
QString otherHostKeyFile();
QString smtpSpoolDir();
QString emulatorUrl();

// A loopback port that nothing listens on, for connections that must fail.
quint16 closedLoopbackPort();

// A fresh user on the test mail server (and so in the emulator), with an empty mailbox.
MailAccount createMailAccount(const QString& prefix);

} // namespace brindle::test
