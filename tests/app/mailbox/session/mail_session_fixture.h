#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>

#include "mailbox/session/mail_session_service.h"
#include "support/mail_server_fixture.h"

namespace brindle::test {

// A fresh Dovecot account, a connection of its own to seed and inspect it, and the
// session under test, connected.
struct SessionAccount {
    DovecotAccount dovecot;
    std::unique_ptr<MailSessionService> session;

    static SessionAccount create(const QString& prefix);

    mail::imap::ImapClient& inspector() { return *dovecot.client; }
    quint32 append(const QString& mailbox, const QByteArray& message,
                   const QList<QByteArray>& flags = {});
    QList<QByteArray> flagsOf(const QString& mailbox, quint32 uid);
    quint32 countOf(const QString& mailbox);
    QList<MailFolder> folders();
    MailFolder folder(const QString& key);
};

} // namespace brindle::test
