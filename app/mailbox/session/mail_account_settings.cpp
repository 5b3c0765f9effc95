#include "mailbox/session/mail_account_settings.h"

#include "base/build_settings.h"

namespace brindle {

namespace {

constexpr std::chrono::seconds kImapConnectTimeout{10};
constexpr std::chrono::seconds kImapCommandTimeout{20};
constexpr std::chrono::seconds kSmtpConnectTimeout{20};

MailServerSettings server(MailServerSettings::Protocol protocol, quint16 port,
                          MailServerSettings::Security security, const QString& user,
                          const QString& password) {
    return {protocol, BuildSettings::mailHost(), port, security, user, password, u'/'};
}

} // namespace

MailAccountSettings createMailAccountSettings(const QString& address, const QString& password) {
    const QString user = address.trimmed().toLower();
    MailAccountSettings account;
    account.accountName = QStringLiteral("Brindle");
    account.email = user;
    account.userName = user;
    account.incoming = server(MailServerSettings::Protocol::imap, BuildSettings::imapPort(),
                              MailServerSettings::Security::tls, user, password);
    account.outgoing = server(MailServerSettings::Protocol::smtp, BuildSettings::smtpPort(),
                              MailServerSettings::Security::startTls, user, password);
    account.clientDomain = BuildSettings::clientDomain();
    return account;
}

MailAccountSettings copyMailAccountWithIncoming(const MailAccountSettings& account,
                                                const MailServerSettings& incoming) {
    MailAccountSettings copy = account;
    copy.incoming = incoming;
    return copy;
}

mail::imap::ImapSettings MailAccountSettings::imapSettings() const {
    // Whatever host an entry names, sockets go to the service's mail host.
    return {{BuildSettings::mailHost(), incoming.port, std::nullopt},
            kImapConnectTimeout,
            kImapCommandTimeout};
}

mail::smtp::SmtpSettings MailAccountSettings::smtpSettings() const {
    mail::smtp::SmtpSettings settings;
    settings.server = {BuildSettings::mailHost(), outgoing.port, std::nullopt};
    settings.clientDomain = clientDomain;
    settings.connectTimeout = kSmtpConnectTimeout;
    return settings;
}

} // namespace brindle
