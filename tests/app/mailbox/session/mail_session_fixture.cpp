/*
 * Creates a mail account on the test Dovecot server, connects the session under test to it and
 * offers shortcuts for seeding and inspecting its mailboxes. Seeding and inspection go over the
 * inspector's own connection, so they never change which mailbox the session has selected; folder
 * lookups go through the session.
 */
#include "mail_session_fixture.h"

#include <stdexcept>

#include "support/run_task.h"

using namespace brindle;

namespace brindle::test {

SessionAccount SessionAccount::create(const QString& prefix) {
    // The inspector's login retries until Dovecot knows the new user.
    SessionAccount account{DovecotAccount::create(prefix), std::make_unique<MailSessionService>()};
    runTask(account.session->connectAccount(account.dovecot.account.address,
                                            account.dovecot.account.password));
    return account;
}

quint32 SessionAccount::append(const QString& mailbox, const QByteArray& message,
                               const QList<QByteArray>& flags) {
    return runTask(inspector().append(mailbox, message, flags)).uid;
}

QList<QByteArray> SessionAccount::flagsOf(const QString& mailbox, quint32 uid) {
    // FETCH works on the selected mailbox, so the inspector is left on this one afterwards.
    runTask(inspector().select(mailbox));
    mail::imap::FetchRequest request;
    request.flags = true;
    const auto fetched = runTask(inspector().fetch(mail::imap::SequenceSet::single(uid), request));
    // A UID that is not there yields an empty result, not an error; throwing keeps it from passing
    // for a message without flags.
    if (fetched.isEmpty() || !fetched.front().flags)
        throw std::runtime_error("message not found");
    return *fetched.front().flags;
}

quint32 SessionAccount::countOf(const QString& mailbox) {
    return runTask(inspector().status(mailbox)).messages;
}

QList<MailFolder> SessionAccount::folders() {
    return runTask(session->listFolders());
}

MailFolder SessionAccount::folder(const QString& key) {
    for (const MailFolder& folder : folders()) {
        if (folder.key == key)
            return folder;
    }
    throw std::runtime_error("no folder " + key.toStdString());
}

} // namespace brindle::test
