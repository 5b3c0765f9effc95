/*
 * Moves messages between IMAP mailboxes and works out which UID each one got in the target, so
 * that a later call can bring the same messages back. Both directions go through one helper that
 * fetches the messages, moves them and then matches the new arrivals against what it fetched
 * before. Nothing is remembered here between calls: the returned list is the whole record, and
 * undoing needs it handed in again. The methods change which mailbox the given client has
 * selected, so a caller must select its own again afterwards.
 */
#include "message_mover.h"

#include <algorithm>
#include <map>

#include <QSet>

#include "mail/imap/imap_client.h"

namespace emulator {

namespace {

using mail::imap::FetchedMessage;
using mail::imap::FetchRequest;
using mail::imap::ImapClient;
using mail::imap::SearchQuery;
using mail::imap::SequenceSet;

// What a message keeps when it moves, so that its copy in the target can be found.
QByteArray identityOf(const FetchedMessage& message) {
    // A missing size counts as 0. ISODate has whole seconds, so messages stored within the same
    // second differ only by size and envelope.
    QByteArray identity = QByteArray::number(message.size.value_or(0)) + ' ' +
                          message.internalDate.toString(Qt::ISODate).toLatin1();
    if (message.envelope)
        identity += ' ' + message.envelope->messageId + ' ' + message.envelope->rawSubject;
    return identity;
}

// Both fetches, before and after the move, must ask for these same items. If one lacked the
// envelope, identityOf would give different values for the same message and no copy would be
// found.
const FetchRequest kIdentity{.uid = true, .size = true, .envelope = true, .internalDate = true};

// The server alone sets \Recent, and a client may not store it, so it must not be among the flags
// that moveBack writes. Flag names are compared without case, as IMAP does.
QList<QByteArray> flagsWithoutRecent(const FetchedMessage& message) {
    QList<QByteArray> flags = message.flags.value_or(QList<QByteArray>{});
    flags.removeIf(
        [](const QByteArray& flag) { return flag.compare("\\Recent", Qt::CaseInsensitive) == 0; });
    return flags;
}

// A message as it was in the source. Its targetUid stays 0 until a copy in the target is matched
// to it.
struct Tracked {
    FetchedMessage before;
    quint32 targetUid = 0;
};

// UID MOVE of the messages that exist, then their copies in the target: the server gives
// them UIDs from the target's UIDNEXT on, in the order of the source UIDs.
QCoro::Task<QList<Tracked>> trackedMove(ImapClient& client, QString source, QList<quint32> uids,
                                        QString target) {
    QList<Tracked> tracked;
    if (uids.isEmpty())
        co_return tracked;
    co_await client.select(source);
    const SequenceSet wanted = SequenceSet::of(uids);
    FetchRequest request = kIdentity;
    request.flags = true;
    // UIDs that are gone are left out of the answer rather than being an error, so this list may
    // be shorter than uids.
    QList<FetchedMessage> existing = co_await client.fetch(wanted, request);
    if (existing.isEmpty())
        co_return tracked;
    // Sorted by source UID so that, of several messages with the same identity, the lowest source
    // UID is paired with the lowest new UID.
    std::sort(existing.begin(), existing.end(),
              [](const FetchedMessage& a, const FetchedMessage& b) { return a.uid < b.uid; });
    QList<quint32> present;
    for (const FetchedMessage& message : existing) {
        present.append(message.uid);
        tracked.append({message, 0});
    }
    // Within one mailbox no move is sent and each message keeps its UID, yet the caller still gets
    // a complete record.
    if (source == target) {
        for (Tracked& each : tracked)
            each.targetUid = each.before.uid;
        co_return tracked;
    }

    // Must be read before the move: uidNext is then the lower bound of the new UIDs. Read
    // afterwards, it would lie above the copies.
    const mail::imap::MailboxStatus before = co_await client.status(target);
    const SequenceSet moving = SequenceSet::of(present);
    co_await client.move(moving, target);
    co_await client.select(target, true);
    // UIDs start at 1, so a uidNext of 0 must not become the start of the range.
    const SequenceSet arrivals = SequenceSet::from(std::max<quint32>(before.uidNext, 1));
    QList<FetchedMessage> copies = co_await client.fetch(arrivals, kIdentity);
    std::sort(copies.begin(), copies.end(),
              [](const FetchedMessage& a, const FetchedMessage& b) { return a.uid < b.uid; });
    QSet<quint32> taken;
    for (Tracked& each : tracked) {
        const QByteArray identity = identityOf(each.before);
        for (const FetchedMessage& copy : copies) {
            // An open IMAP range also yields the last message when its UID is below the start:
            // with uidNext 57 and nothing new, it gives 56. Comparing with uidNext drops that one.
            // The taken set keeps two identical messages from claiming the same copy.
            if (copy.uid >= before.uidNext && !taken.contains(copy.uid) &&
                identityOf(copy) == identity) {
                each.targetUid = copy.uid;
                taken.insert(copy.uid);
                break;
            }
        }
    }
    co_return tracked;
}

} // namespace

QCoro::Task<QList<MovedMessage>> MessageMover::move(ImapClient& client, QString source,
                                                    QList<quint32> uids, QString target) {
    const QList<Tracked> tracked = co_await trackedMove(client, source, uids, target);
    QList<MovedMessage> moved;
    for (const Tracked& each : tracked)
        moved.append({each.before.uid, each.targetUid, flagsWithoutRecent(each.before)});
    co_return moved;
}

QCoro::Task<QList<MovedMessage>> MessageMover::moveBack(ImapClient& client, QString from,
                                                        QList<MovedMessage> moved, QString to) {
    QList<quint32> uids;
    QHash<quint32, QList<QByteArray>> flagsOf;
    for (const MovedMessage& each : moved) {
        // Without a known UID the message cannot be named on the server, so it stays where the
        // first move put it.
        if (each.targetUid == 0)
            continue;
        uids.append(each.targetUid);
        flagsOf.insert(each.targetUid, each.flags);
    }
    const QList<Tracked> tracked = co_await trackedMove(client, from, uids, to);

    // Flags as they were before the first move, one STORE per set of flags.
    std::map<QList<QByteArray>, QList<quint32>> byFlags;
    QList<MovedMessage> back;
    for (const Tracked& each : tracked) {
        // Here before.uid is the UID that the first move gave. If that move took 12 to 57, the
        // flags are found under 57, and the new entry goes from 57 to the UID the message has now.
        const QList<QByteArray> flags = flagsOf.value(each.before.uid);
        back.append({each.before.uid, each.targetUid, flags});
        // A message whose copy was not matched is still reported, but its flags cannot be set.
        if (each.targetUid != 0)
            byFlags[flags].append(each.targetUid);
    }
    if (!byFlags.empty())
        co_await client.select(to);
    for (const auto& [flags, restored] : byFlags) {
        const SequenceSet set = SequenceSet::of(restored);
        const QList<QByteArray> wanted = flags;
        // Replace also takes off flags that were added since the first move, and an empty list
        // clears them all.
        co_await client.store(set, ImapClient::StoreMode::Replace, wanted);
    }
    co_return back;
}

QCoro::Task<int> MessageMover::deleteForever(ImapClient& client, QString mailbox,
                                             QList<quint32> uids) {
    if (uids.isEmpty())
        co_return 0;
    co_await client.select(mailbox);
    const SequenceSet wanted = SequenceSet::of(uids);
    const FetchRequest request{.uid = true};
    const QList<FetchedMessage> existing = co_await client.fetch(wanted, request);
    if (existing.isEmpty())
        co_return 0;
    QList<quint32> present;
    for (const FetchedMessage& message : existing)
        present.append(message.uid);
    const SequenceSet set = SequenceSet::of(present);
    const QList<QByteArray> deleted = {"\\Deleted"};
    co_await client.store(set, ImapClient::StoreMode::Add, deleted);
    // The set limits the removal to these messages; a plain EXPUNGE would also remove others
    // already marked \Deleted.
    co_await client.expunge(set);
    co_return int(present.size());
}

QCoro::Task<QList<quint32>> MessageMover::fromSameSenders(ImapClient& client, QString mailbox,
                                                          QList<quint32> uids) {
    // The given UIDs are in the result from the start, even if a message is gone or has no
    // envelope.
    QSet<quint32> found(uids.begin(), uids.end());
    if (uids.isEmpty())
        co_return uids;
    co_await client.select(mailbox, true);
    const SequenceSet wanted = SequenceSet::of(uids);
    const FetchRequest request{.uid = true, .envelope = true};
    const QList<FetchedMessage> messages = co_await client.fetch(wanted, request);
    QSet<QString> senders;
    for (const FetchedMessage& message : messages) {
        if (!message.envelope)
            continue;
        // Lower case makes differently written forms of one address share a single search.
        for (const auto& address : message.envelope->from)
            senders.insert(address.address().toLower());
    }
    for (const QString& sender : senders) {
        const SearchQuery query = SearchQuery::from(sender);
        const QList<quint32> matches = co_await client.search(query);
        found.unite(QSet<quint32>(matches.begin(), matches.end()));
    }
    // A QSet has no fixed order, so the result is sorted to be ascending.
    QList<quint32> all(found.begin(), found.end());
    std::sort(all.begin(), all.end());
    co_return all;
}

} // namespace emulator
