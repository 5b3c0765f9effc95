/*
 * Walks the selectable folders one at a time on the caller's client and reduces each message to a
 * line of text that can be compared. The client is left with the last folder it selected.
 */
#include "support/mailbox_snapshot.h"

#include <algorithm>

#include "support/run_task.h"

namespace brindle::test {

MailboxSnapshot snapshotMailbox(mail::imap::ImapClient& client) {
    using mail::imap::ImapClient;
    MailboxSnapshot snapshot;
    const QList<mail::imap::MailboxInfo> mailboxes = runTask(client.listMailboxes());
    for (const mail::imap::MailboxInfo& mailbox : mailboxes) {
        if (!mailbox.isSelectable())
            continue;
        // Creates the entry before the count is checked, so an empty folder still appears, with an
        // empty set.
        auto& messages = snapshot[mailbox.name];
        const mail::imap::MailboxStatus status = runTask(client.select(mailbox.name, true));
        if (status.messages == 0)
            continue;
        const mail::imap::FetchRequest request{.flags = true, .envelope = true};
        const QList<mail::imap::FetchedMessage> fetched = runTask(
            client.fetch(mail::imap::SequenceSet::from(1), request, ImapClient::Numbers::Sequence));
        for (const mail::imap::FetchedMessage& message : fetched) {
            QList<QByteArray> flags = message.flags.value_or(QList<QByteArray>{});
            // \Recent depends on which session saw the message first, so two connections could
            // differ on it.
            flags.removeIf([](const QByteArray& flag) {
                return flag.compare("\\Recent", Qt::CaseInsensitive) == 0;
            });
            // Flag order carries no meaning, so sorting makes equal flag sets give equal text.
            std::sort(flags.begin(), flags.end());
            const QByteArray id = message.envelope ? message.envelope->messageId : QByteArray();
            messages.insert(QString::fromUtf8(id + ' ' + flags.join(' ')).trimmed());
        }
    }
    return snapshot;
}

} // namespace brindle::test
