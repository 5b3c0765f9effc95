// The message operations of ImapClient: FETCH, STORE, MOVE, EXPUNGE, SEARCH, APPEND.
#include <algorithm>
#include <limits>

#include "mail/imap/imap_client.h"

namespace mail::imap {

namespace {

// Gives "UID FETCH" or plain "FETCH". The connection looks at the end of the name only, so both
// forms are recognised as carrying message data.
QByteArray uidCommand(const char* name, ImapClient::Numbers numbers) {
    return numbers == ImapClient::Numbers::Uids ? QByteArray("UID ") + name : QByteArray(name);
}

QList<QByteArray> withoutRecent(const QList<QByteArray>& flags) {
    // \Recent belongs to the server; STORE and APPEND refuse it.
    QList<QByteArray> result;
    // The comparison ignores case, so "\recent" goes too. If nothing is left, flagList() writes
    // "()", which in a replacing STORE clears the flags.
    for (const QByteArray& flag : flags) {
        if (flag.compare("\\Recent", Qt::CaseInsensitive) != 0)
            result.append(flag);
    }
    return result;
}

// IMAP has no notation for an empty set, so the request ends here with a plain message before a
// command is built.
void requireSet(const SequenceSet& set, const char* command) {
    if (set.isEmpty())
        throw MailError(ErrorKind::InvalidInput, QString::fromLatin1(command),
                        QStringLiteral("no messages given"));
}

} // namespace

QCoro::Task<QList<FetchedMessage>>
ImapClient::fetch(SequenceSet set, FetchRequest request, Numbers numbers,
                  std::optional<std::chrono::milliseconds> timeout) {
    requireSet(set, "FETCH");
    // A UID FETCH always reports the UID; asking keeps the reply uniform.
    if (numbers == Numbers::Uids)
        request.uid = true;
    ImapCommand command(uidCommand("FETCH", numbers));
    command.atom(set.toBytes()).atom(request.itemList());
    // A size limit above the largest qint64 would turn negative in the cast and then count as no
    // allowance at all; the min caps it first.
    command.allowData(
        qint64(std::min<quint64>(request.sizeLimit, std::numeric_limits<qint64>::max())));

    QList<FetchedMessage> messages;
    QHash<quint32, qsizetype> bySequence;
    // Each response becomes a message as it arrives: 20,000 envelopes are never all
    // held as parsed value trees at once.
    ImapConnection::DataHandler collect = [&](ImapResponse& response) {
        // False leaves a response to the connection's ordinary result; true means it was used up
        // here and is not stored again.
        if (!response.isData("FETCH") || !response.number || response.values.empty())
            return false;
        FetchedMessage message = FetchedMessage::fromValue(*response.number, response.values[0]);
        // The server may add updates for other messages; keep those asked for.
        const quint32 key = numbers == Numbers::Uids ? message.uid : message.sequence;
        // Looked up by sequence number, since a later FETCH for the same message may bring only
        // flags and no UID. If message 7 came first with its envelope and then with FLAGS alone,
        // the second is merged into the first. One that is neither known nor in the set is
        // dropped, yet still counts as handled.
        const auto known = bySequence.constFind(message.sequence);
        if (known != bySequence.cend()) {
            messages[*known].merge(message);
        } else if (set.contains(key)) {
            bySequence.insert(message.sequence, messages.size());
            messages.append(std::move(message));
        }
        return true;
    };
    // The handler refers to locals of this coroutine; they live on because the frame stays
    // suspended until run() is done.
    co_await run(std::move(command), timeout, std::move(collect));
    co_return messages;
}

// Returns the FETCH lines sent during the command. They are not filtered by uids, so changes to
// other messages may be among them. The connection emits no messageUpdated for FETCH lines while a
// STORE awaits its answer, so the caller has to use this list.
QCoro::Task<QList<FetchedMessage>> ImapClient::store(SequenceSet uids, StoreMode mode,
                                                     QList<QByteArray> flags) {
    requireSet(uids, "UID STORE");
    const char* item = mode == StoreMode::Add      ? "+FLAGS"
                       : mode == StoreMode::Remove ? "-FLAGS"
                                                   : "FLAGS";
    ImapCommand command("UID STORE");
    command.atom(uids.toBytes()).atom(item).flagList(withoutRecent(flags));
    const ImapConnection::Result result = co_await run(std::move(command));
    QList<FetchedMessage> updated;
    for (const ImapResponse& response : result.data) {
        if (response.isData("FETCH") && response.number && !response.values.empty())
            updated.append(FetchedMessage::fromValue(*response.number, response.values[0]));
    }
    co_return updated;
}

QCoro::Task<void> ImapClient::copy(SequenceSet uids, QString target) {
    requireSet(uids, "UID COPY");
    co_await run(
        ImapCommand("UID COPY").atom(uids.toBytes()).mailbox(target, m_connection.utf8Accepted()));
}

// Without MOVE the same effect takes three commands, in an order that matters: the originals are
// marked and removed only after the copy succeeded, since a refused COPY throws first. A failure
// after the copy leaves the messages in both mailboxes.
QCoro::Task<void> ImapClient::move(SequenceSet uids, QString target) {
    requireSet(uids, "UID MOVE");
    if (hasCapability("MOVE")) {
        co_await run(ImapCommand("UID MOVE")
                         .atom(uids.toBytes())
                         .mailbox(target, m_connection.utf8Accepted()));
        co_return;
    }
    co_await copy(uids, target);
    const QList<QByteArray> deleted = {"\\Deleted"};
    // The .SILENT form asks the server not to echo the new flags, which nobody reads here.
    co_await run(
        ImapCommand("UID STORE").atom(uids.toBytes()).atom("+FLAGS.SILENT").flagList(deleted));
    co_await expunge(uids);
}

QCoro::Task<void> ImapClient::expunge(SequenceSet uids) {
    requireSet(uids, "UID EXPUNGE");
    // UID EXPUNGE removes only those of the given messages that are marked \Deleted. Plain EXPUNGE
    // takes no set and applies to every \Deleted message in the mailbox.
    if (hasCapability("UIDPLUS"))
        co_await run(ImapCommand("UID EXPUNGE").atom(uids.toBytes()));
    else
        co_await run(ImapCommand("EXPUNGE"));
}

QCoro::Task<QList<quint32>> ImapClient::search(SearchQuery query) {
    ImapCommand command("UID SEARCH");
    // With UTF8=ACCEPT enabled the server takes UTF-8 and refuses a CHARSET.
    if (query.needsUtf8() && !m_connection.utf8Accepted())
        command.atom("CHARSET").atom("UTF-8");
    // The search keys come after CHARSET, where the grammar wants them.
    query.appendTo(command);
    const ImapConnection::Result result = co_await run(std::move(command));
    QList<quint32> uids;
    for (const ImapResponse& response : result.data) {
        if (!response.isData("SEARCH"))
            continue;
        for (const ImapValue& value : response.values) {
            if (const auto number = value.number())
                uids.append(quint32(*number));
        }
    }
    // Servers need not report in order, and the numbers may come from several SEARCH lines;
    // callers get them ascending.
    std::sort(uids.begin(), uids.end());
    co_return uids;
}

QCoro::Task<ImapClient::AppendResult> ImapClient::append(QString mailbox, QByteArray message,
                                                         QList<QByteArray> flags) {
    ImapCommand command("APPEND");
    command.mailbox(mailbox, m_connection.utf8Accepted()).flagList(withoutRecent(flags));
    // The message has to be the last argument. No date is sent, so the server takes its current
    // time as the arrival date.
    command.literal(message);
    // The time has to cover the upload as well as the answer, so it is at least a minute: a
    // setting of 30 s becomes 60 s, one of 120 s stays.
    const ImapConnection::Result result = co_await run(
        std::move(command), std::max(m_settings.commandTimeout, std::chrono::milliseconds(60'000)));
    AppendResult appended;
    // Servers with UIDPLUS say where the message went: arguments "1700 42" give uidValidity 1700
    // and uid 42. Without the code the result keeps its defaults, and the append still succeeded.
    if (result.tagged.code == "APPENDUID") {
        const QList<QByteArray> parts = result.tagged.codeArguments.split(' ');
        if (parts.size() >= 2) {
            appended.uidValidity = parts[0].toUInt();
            appended.uid = parts[1].toUInt();
        }
    }
    co_return appended;
}

} // namespace mail::imap
