#include "support/mail_test_settings.h"

#include <QSslCertificate>

#include "support/harness.h"

namespace brindle::test {

QSslConfiguration harnessTls() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default CA list in this copy instead of adding to it.
    configuration.setCaCertificates(QSslCertificate::fromPath(caFile()));
    return configuration;
}

mail::ServerAddress loopback(quint16 port) {
    return {QStringLiteral("127.0.0.1"), port, harnessTls()};
}

mail::imap::ImapSettings dovecotImap() {
    // mailServer() reads all three of its variables, so an unset SMTP port makes this throw too.
    return {loopback(mailServer().imapPort), std::chrono::seconds(10), std::chrono::seconds(20)};
}

mail::smtp::SmtpSettings harnessSmtp() {
    return {loopback(mailServer().smtpPort), harnessValue("BRINDLE_CLIENT_DOMAIN"),
            std::chrono::seconds(10), std::chrono::seconds(20)};
}

mail::imap::ImapSettings fakeImap(quint16 port) {
    return {loopback(port), std::chrono::seconds(5), std::chrono::seconds(5)};
}

mail::smtp::SmtpSettings fakeSmtp(quint16 port) {
    return {loopback(port), QStringLiteral("client.brindle.test"), std::chrono::seconds(5),
            std::chrono::seconds(5)};
}

} // namespace brindle::test
