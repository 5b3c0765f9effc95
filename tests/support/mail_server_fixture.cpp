/*
 * Gives tests real mailboxes, messages to put in them, and a view of what the SMTP server took in.
 * An account is first added to the server's users file and then logged in to, with retries until
 * the server knows it. Sent mail is read back from pairs of files in the spool directory.
 */
#include "support/mail_server_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "support/mail_test_settings.h"
#include "support/run_task.h"

namespace brindle::test {

DovecotAccount DovecotAccount::create(const QString& prefix) {
    DovecotAccount result{createMailAccount(prefix), nullptr};
    // The account must be in place first, as connectAnother logs in with its address and password.
    result.client = result.connectAnother();
    return result;
}

std::unique_ptr<mail::imap::ImapClient> DovecotAccount::connectAnother() const {
    // Dovecot looks at its users file at most once a second, so a user added within
    // the second of an earlier lookup is refused until the next one.
    for (int attempt = 1;; ++attempt) {
        // Each attempt uses a new client and connection, so nothing carries over from a refused
        // login.
        auto client = std::make_unique<mail::imap::ImapClient>(dovecotImap());
        runTask(client->connectToServer());
        try {
            runTask(client->login(account.address, account.password));
            return client;
        } catch (const mail::MailError& error) {
            // Only a refused login is worth a retry; other errors, and the fifth refusal, go to
            // the caller.
            if (error.kind() != mail::ErrorKind::Authentication || attempt == 5)
                throw;
        }
        // The condition never holds, so this is a plain pause, just over a second, that keeps
        // events running.
        waitUntil([] { return false; }, std::chrono::milliseconds(1100));
    }
}

QByteArray simpleMessage(const QString& subject, const QByteArray& body) {
    QByteArray encoded = subject.toUtf8();
    for (QChar c : subject) {
        if (c.unicode() >= 0x80) {
            // One non-ASCII character encodes the whole subject: "é" becomes =?UTF-8?B?w6k=?=.
            encoded = "=?UTF-8?B?" + subject.toUtf8().toBase64() + "?=";
            break;
        }
    }
    return "From: Sender <sender@brindle.test>\r\nTo: someone@brindle.test\r\n"
           "Subject: " +
           encoded +
           "\r\nDate: Tue, 02 Jan 2024 09:30:00 +0900\r\n"
           "Message-ID: <" +
           QByteArray::number(qHash(subject)) +
           "@brindle.test>\r\n"
           "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" +
           body;
}

QList<Spooled> spooledFor(const QString& login) {
    QList<Spooled> result;
    const QDir spool(smtpSpoolDir());
    for (const QString& name : spool.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile json(spool.filePath(name));
        json.open(QIODevice::ReadOnly);
        const QJsonObject envelope = QJsonDocument::fromJson(json.readAll()).object();
        if (envelope.value("login").toString() != login)
            continue;
        // The message lies beside its envelope under the same base name.
        QFile eml(spool.filePath(QString(name).replace(".json", ".eml")));
        eml.open(QIODevice::ReadOnly);
        result.append({envelope, eml.readAll()});
    }
    return result;
}

QStringList texts(const QJsonValue& array) {
    QStringList list;
    for (const QJsonValue& value : array.toArray())
        list << value.toString();
    return list;
}

} // namespace brindle::test
