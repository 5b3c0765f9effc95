#pragma once

#include <memory>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "mail/imap/imap_client.h"
#include "support/harness.h"

namespace brindle::test {

// A fresh mailbox on the harness Dovecot and a logged-in client for it.
struct DovecotAccount {
    MailAccount account;
    std::unique_ptr<mail::imap::ImapClient> client;

    static DovecotAccount create(const QString& prefix);
    std::unique_ptr<mail::imap::ImapClient> connectAnother() const;
};

// A small message with the given subject (UTF-8, encoded as RFC 2047 when needed).
QByteArray simpleMessage(const QString& subject, const QByteArray& body = "Hello.\r\n");

// One message the harness SMTP server accepted: its envelope and its bytes.
struct Spooled {
    QJsonObject envelope;
    QByteArray message;
};

// What the harness SMTP server accepted from this login, oldest first.
QList<Spooled> spooledFor(const QString& login);
// The texts of a JSON array.
QStringList texts(const QJsonValue& array);

} // namespace brindle::test
