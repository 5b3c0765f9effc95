#include "mailbox_reader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "mail/imap/imap_client.h"
#include "mail/net/mail_error.h"
#include "message_snippet.h"

namespace emulator {

namespace {

using mail::imap::FetchedMessage;
using mail::imap::FetchRequest;
using mail::imap::ImapClient;
using mail::imap::SequenceSet;

constexpr long long kDefaultQuotaBytes = 10LL * 1024 * 1024 * 1024;

// The same page the client fetches: counted from the newest, the first one open at the top.
std::optional<SequenceSet> pageRange(quint32 count, int page, int pageSize) {
    const long long last =
        static_cast<long long>(count) - static_cast<long long>(pageSize) * (page - 1);
    if (last < 1)
        return std::nullopt;
    const long long first = std::max(1LL, last - pageSize + 1);
    return SequenceSet::range(quint32(first), quint32(last));
}

QCoro::Task<quint64> mailboxBytes(MailboxSession& session, ImapClient& client, QString path,
                                  QByteArray counters) {
    auto& totals = session.sizeTotals();
    const auto known = totals.constFind(path);
    if (known != totals.cend() && known->counters == counters)
        co_return known->bytes;
    const mail::imap::MailboxStatus selected = co_await client.select(path, true);
    quint64 bytes = 0;
    if (selected.messages > 0) {
        const SequenceSet all = SequenceSet::from(1);
        const FetchRequest sizes{.uid = false, .size = true};
        const QList<FetchedMessage> fetched =
            co_await client.fetch(all, sizes, ImapClient::Numbers::Sequence);
        for (const FetchedMessage& message : fetched)
            bytes += message.size.value_or(0);
    }
    totals.insert(path, {counters, bytes});
    co_return bytes;
}

} // namespace

QCoro::Task<MailboxStatuses> MailboxReader::statuses(ImapClient& client, QList<WebFolder> folders) {
    MailboxStatuses statuses;
    for (const WebFolder& folder : folders) {
        if (folder.path.isEmpty())
            continue;
        const QString path = folder.path;
        try {
            const mail::imap::MailboxStatus status = co_await client.status(path);
            statuses.insert(path, status);
        } catch (const mail::MailError& error) {
            // One mailbox the server will not count is listed without counts.
            if (error.kind() != mail::ErrorKind::Server)
                throw;
        }
    }
    co_return statuses;
}

QByteArray MailboxReader::countersOf(const mail::imap::MailboxStatus& status) {
    return QByteArray::number(status.uidValidity) + ' ' + QByteArray::number(status.uidNext) + ' ' +
           QByteArray::number(status.messages) + ' ' + QByteArray::number(status.unseen) + ' ' +
           QByteArray::number(status.highestModSeq);
}

Json MailboxReader::statusList(const MailboxDirectory& directory, const MailboxStatuses& statuses,
                               const AccountMailbox& account) {
    Json list = Json::array();
    for (const WebFolder& folder : directory.listed()) {
        long long count = folder.webOnlyCount;
        long long unread = folder.webOnlyUnreadCount;
        if (!folder.path.isEmpty()) {
            const mail::imap::MailboxStatus status = statuses.value(folder.path);
            count = status.messages;
            unread = status.unseen;
        }
        for (const auto& override : account.countOverrides) {
            const auto target = directory.resolve(QString::fromStdString(override.folder));
            if (!target || target->systemName != folder.systemName)
                continue;
            count = override.count.value_or(count);
            unread = override.unreadCount.value_or(unread);
        }
        list.push_back({{"systemName", folder.systemName.toStdString()},
                        {"name", folder.name.toStdString()},
                        {"count", count},
                        {"unreadCount", unread}});
    }
    return list;
}

QCoro::Task<Json> MailboxReader::quota(MailboxSession& session, const MailboxDirectory& directory,
                                       MailboxStatuses statuses, Json overrides) {
    Json quota = Json::object();
    quota["mailboxQuotaBytes"] = overrides.value("mailboxQuotaBytes", Json(kDefaultQuotaBytes));
    if (overrides.contains("mailboxQuotaUsedBytes")) {
        quota["mailboxQuotaUsedBytes"] = overrides["mailboxQuotaUsedBytes"];
    } else {
        ImapClient* client = co_await session.client();
        quint64 used = 0;
        for (const WebFolder& folder : directory.mailboxes()) {
            const QString path = folder.path;
            const QByteArray counters = countersOf(statuses.value(path));
            const quint64 bytes = co_await mailboxBytes(session, *client, path, counters);
            used += bytes;
        }
        quota["mailboxQuotaUsedBytes"] = used;
    }
    if (overrides.contains("mailboxQuotaUsagePercent")) {
        quota["mailboxQuotaUsagePercent"] = overrides["mailboxQuotaUsagePercent"];
    } else if (quota["mailboxQuotaBytes"].is_number() &&
               quota["mailboxQuotaUsedBytes"].is_number() &&
               quota["mailboxQuotaBytes"].get<double>() >= 1) {
        const double percent = quota["mailboxQuotaUsedBytes"].get<double>() * 100 /
                               quota["mailboxQuotaBytes"].get<double>();
        quota["mailboxQuotaUsagePercent"] = static_cast<long long>(std::lround(percent));
    } else {
        quota["mailboxQuotaUsagePercent"] = nullptr;
    }
    quota["mailboxQuotaIsUnlimited"] = overrides.value("mailboxQuotaIsUnlimited", Json(false));
    co_return quota;
}

QCoro::Task<Json> MailboxReader::page(ImapClient& client, WebFolder folder, int page, int pageSize,
                                      MailboxDirectory directory, AccountMailbox account) {
    Json messages = Json::array();
    if (folder.path.isEmpty())
        co_return messages;
    const QString path = folder.path;
    const mail::imap::MailboxStatus status = co_await client.select(path, true);
    const std::optional<SequenceSet> range = pageRange(status.messages, page, pageSize);
    if (!range)
        co_return messages;

    const FetchRequest structure{.uid = true, .bodyStructure = true};
    QList<FetchedMessage> fetched =
        co_await client.fetch(*range, structure, ImapClient::Numbers::Sequence);
    std::sort(fetched.begin(), fetched.end(), [](const FetchedMessage& a, const FetchedMessage& b) {
        return a.sequence > b.sequence;
    });

    // One fetch per section name, for all the messages whose text sits there.
    std::map<QByteArray, QList<quint32>> bySection;
    for (const FetchedMessage& message : fetched) {
        if (!message.bodyStructure)
            continue;
        if (const auto* part = MessageSnippet::textPart(*message.bodyStructure))
            bySection[MessageSnippet::sectionOf(*part)].append(message.uid);
    }
    QHash<quint32, QByteArray> contents;
    for (const auto& [section, uids] : bySection) {
        const SequenceSet set = SequenceSet::of(uids);
        const FetchRequest request{.uid = true, .sections = {section}};
        const QList<FetchedMessage> parts = co_await client.fetch(set, request);
        for (const FetchedMessage& part : parts)
            contents.insert(part.uid, part.sections.value(section));
    }

    for (const FetchedMessage& message : fetched) {
        QString snippet;
        if (message.bodyStructure) {
            if (const auto* part = MessageSnippet::textPart(*message.bodyStructure))
                snippet = MessageSnippet::fromPart(*part, contents.value(message.uid));
        }
        for (const auto& override : account.snippetOverrides) {
            const auto target = directory.resolve(QString::fromStdString(override.folder));
            if (target && target->path == path && override.remoteUid == message.uid)
                snippet = QString::fromStdString(override.snippet);
        }
        messages.push_back({{"remoteUid", message.uid}, {"snippet", snippet.toStdString()}});
    }
    co_return messages;
}

} // namespace emulator
