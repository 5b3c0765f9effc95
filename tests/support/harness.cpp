/*
 * Turns the variables the test harness sets into typed values, and creates mail users on demand.
 * The lookups go through harnessValue, which throws HarnessMissing for an unset or empty variable,
 * so a caller never carries on with a blank host or path. Nothing is cached: each call reads the
 * environment again.
 */
#include "support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QUuid>

namespace brindle::test {

QString harnessValue(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw HarnessMissing(std::string(name) + " is not set: run the tests through scripts/test");
    return value;
}

MailServer mailServer() {
    return {harnessValue("BRINDLE_MAIL_HOST"),
            static_cast<quint16>(harnessValue("BRINDLE_IMAP_PORT").toUInt()),
            static_cast<quint16>(harnessValue("BRINDLE_SMTP_PORT").toUInt())};
}

QString caFile() {
    return harnessValue("BRINDLE_EXTRA_CA_FILE");
}

QString otherHostCertificateFile() {
    return QDir(harnessValue("BRINDLE_TEST_CERT_DIR")).filePath("other-host.crt");
}

QString otherHostKeyFile() {
    return QDir(harnessValue("BRINDLE_TEST_CERT_DIR")).filePath("other-host.key");
}

QString smtpSpoolDir() {
    return harnessValue("BRINDLE_TEST_SMTP_SPOOL");
}

QString emulatorUrl() {
    return harnessValue("BRINDLE_API_BASE_URL");
}

quint16 closedLoopbackPort() {
    QTcpServer server;
    // No port is given, so the system picks a free one, and the server's destruction on return
    // closes it again.
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

MailAccount createMailAccount(const QString& prefix) {
    QFile users(harnessValue("BRINDLE_TEST_MAIL_USERS"));
    // Twelve of the 32 hex digits, put into both address and password, so calls with the same
    // prefix get separate users.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12);
    MailAccount account{prefix + "-" + id + "@brindle.test", "pw-" + id};
    // One short append is atomic, so parallel tests never interleave their lines.
    if (!users.open(QIODevice::Append | QIODevice::Text))
        throw HarnessMissing("cannot append to the mail users file");
    users.write((account.address + ":{PLAIN}" + account.password + "\n").toUtf8());
    return account;
}

} // namespace brindle::test
