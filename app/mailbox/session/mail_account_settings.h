#pragma once

#include <QString>

#include "mail/imap/imap_settings.h"
#include "mail/smtp/smtp_settings.h"
#include "mailbox/session/mail_server_settings.h"

namespace brindle {

// The mail account of the signed-in user: the service's IMAP and SMTP servers with
// the full address as user name.
struct MailAccountSettings {
    QString accountName;
    QString email;
    QString userName;
    MailServerSettings incoming;
    MailServerSettings outgoing;
    QString clientDomain;

    // The IMAP connection: always to the service's mail host, TLS verified by the
    // process's configuration, 10 s to connect.
    mail::imap::ImapSettings imapSettings() const;
    mail::smtp::SmtpSettings smtpSettings() const;
};

MailAccountSettings createMailAccountSettings(const QString& address, const QString& password);
// The same account with another incoming server (the server's own path separator).
MailAccountSettings copyMailAccountWithIncoming(const MailAccountSettings& account,
                                                const MailServerSettings& incoming);

} // namespace brindle
