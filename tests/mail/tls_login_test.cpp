#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>

#include <gtest/gtest.h>

#include "support/harness.h"

using namespace brindle::test;

namespace {

// A socket that trusts only the harness's CA, so a pass proves the chain really verified.
QSslConfiguration harnessTrustOnly() {
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(caFile()));
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

QByteArray readLine(QSslSocket& socket) {
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(5000))
            return {};
    }
    return socket.readLine();
}

} // namespace

TEST(MailHarness, LogsInToDovecotOverVerifiedTls) {
    const MailServer server = mailServer();
    const MailAccount account = createMailAccount("harness");
    // Dovecot reads its users file at most once a second, so a user added within the
    // second of another test's lookup is refused until the next one.
    QByteArray line;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        QSslSocket socket;
        socket.setSslConfiguration(harnessTrustOnly());
        socket.connectToHostEncrypted(server.host, server.imapPort);
        ASSERT_TRUE(socket.waitForEncrypted(10000)) << socket.errorString().toStdString();
        EXPECT_TRUE(readLine(socket).startsWith("* OK"));

        socket.write("a1 LOGIN \"" + account.address.toUtf8() + "\" \"" +
                     account.password.toUtf8() + "\"\r\n");
        do {
            line = readLine(socket);
        } while (line.startsWith("*"));
        if (!line.contains("AUTHENTICATIONFAILED"))
            break;
        QThread::msleep(1100);
    }
    EXPECT_TRUE(line.startsWith("a1 OK")) << line.toStdString();
}

TEST(MailHarness, RefusesCertificateForAnotherHostName) {
    const MailServer server = mailServer();
    QSslSocket socket;
    socket.setSslConfiguration(harnessTrustOnly());
    QSignalSpy errors(&socket, &QSslSocket::sslErrors);
    // The server's certificate names 127.0.0.1; expecting another name must fail.
    socket.connectToHostEncrypted(server.host, server.imapPort,
                                  QStringLiteral("other-host.invalid"));
    EXPECT_FALSE(socket.waitForEncrypted(10000));
    ASSERT_EQ(errors.count(), 1);
    const auto sslErrors = errors.at(0).at(0).value<QList<QSslError>>();
    const bool mismatch = std::any_of(sslErrors.begin(), sslErrors.end(), [](const QSslError& e) {
        return e.error() == QSslError::HostNameMismatch;
    });
    EXPECT_TRUE(mismatch);
}
