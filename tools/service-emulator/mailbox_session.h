#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include "mail/imap/imap_client.h"

namespace emulator {

// Where the harness's mail server is: the mailbox routes answer from each account's real
// mailbox there.
struct MailServerOptions {
    std::string host;
    int port = 0;
    std::string caFile;
    // The mail server's master login, as the service's own back end has one: it opens any
    // account's mailbox without that account's password, which the emulator never keeps.
    std::string masterUser;
    std::string masterPassword;

    bool isSet() const { return !host.empty() && port > 0; }
};

// One account's connection to the mail server, opened when first needed and logged in
// through the master login (else with the account's seeded password). Lives on the mail thread and
// serves one work at a time.
class MailboxSession {
public:
    MailboxSession(const MailServerOptions& server, QString email);
    ~MailboxSession();

    const QString& email() const { return m_email; }
    void setPassword(QString password) { m_password = std::move(password); }

    QCoro::Task<mail::imap::ImapClient*> client();
    // Drops the connection; the next work connects anew.
    void reset();
    bool isConnected() const;

    // A mailbox's byte total, valid while its counters read the same.
    struct SizeTotal {
        QByteArray counters;
        quint64 bytes = 0;
    };
    QHash<QString, SizeTotal>& sizeTotals() { return m_sizeTotals; }

private:
    mail::imap::ImapSettings m_settings;
    QString m_email;
    QString m_password;
    QString m_master;
    QString m_masterPassword;
    std::unique_ptr<mail::imap::ImapClient> m_client;
    QHash<QString, SizeTotal> m_sizeTotals;
};

} // namespace emulator
