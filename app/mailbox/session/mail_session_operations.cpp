// The operations of MailSessionService on the mailbox: folders, pages, whole messages,
// search, moves, deletes and marks, and sending and drafts. Arguments of awaited calls are named,
// never temporaries: GCC 12 destroys temporaries inside a co_await expression twice.
#include <algorithm>
#include <exception>
#include <utility>

#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "base/email_address.h"
#include "mail/imap/body_section.h"
#include "mail/imap/message_contents.h"
#include "mail/smtp/smtp_client.h"
#include "mailbox/session/mail_folder_listing.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_message_conversion.h"
#include "mailbox/session/mail_page_range.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/session/mail_session_state_error.h"

namespace brindle {

using mail::imap::FetchedMessage;
using mail::imap::FetchRequest;
using mail::imap::ImapClient;
using mail::imap::MailboxStatus;
using mail::imap::SequenceSet;

namespace {

constexpr std::chrono::seconds kFullMessageTimeout{60};

MailGatewayError serverError(const char* message) {
    return MailGatewayError(MailGatewayFailureKind::server, QString::fromUtf8(message));
}

// An item that cannot name its message on the server; a fresh listing gives it a name.
MailGatewayError unknownMessageError() {
    return serverError("메일 식별 정보를 확인하지 못했습니다. 새로고침 후 다시 시도해주세요.");
}

// The server handle of an item; one made by hand has none.
const MailMessageHandle& handleOf(const MailListItem& item) {
    // IMAP never assigns UID 0, so 0 can stand for a handle that was not filled. The reference
    // returned leads into the item's message, so the caller has to keep the item while using it.
    if (!item.message || item.message->uid == 0)
        throw unknownMessageError();
    return *item.message;
}

// Flags that were not fetched read as not set.
bool hasFlag(const std::optional<QList<QByteArray>>& flags, const QByteArray& flag) {
    return flags && FetchedMessage::containsFlag(*flags, flag);
}

FetchRequest summaryRequest() {
    FetchRequest request = FetchRequest::summary();
    // The list shows the attachment mark, which only the structure can tell, and dates
    // mail without a readable Date header by its arrival.
    request.bodyStructure = true;
    request.internalDate = true;
    return request;
}

// Names each message by the mailbox and UIDVALIDITY of the SELECT it was read under, and adds the
// marks from its flags, which the conversion leaves out. The sort makes the result independent of
// the order in which the server answered; messages that compare equal keep their fetched order.
QList<MailListItem> toSortedItems(const QList<FetchedMessage>& fetched, const MailboxStatus& status,
                                  bool sentFolder) {
    QList<MailListItem> items;
    items.reserve(fetched.size());
    for (const FetchedMessage& message : fetched) {
        const MailListItem item =
            toMailListItem(MailMessageHandle::fromFetched(message, status.name, status.uidValidity),
                           false, sentFolder);
        items.append(item.withSeen(hasFlag(message.flags, "\\Seen"))
                         .withFlagged(hasFlag(message.flags, "\\Flagged")));
    }
    std::stable_sort(items.begin(), items.end(), compareMailListItemsNewestFirst);
    return items;
}

// Selects the mailbox an item came from and checks that it is still the same one: a
// mailbox deleted and made anew numbers its messages afresh.
QCoro::Task<MailboxStatus> selectItemMailbox(ImapClient& client, QString mailbox,
                                             quint32 uidValidity) {
    if (mailbox.isEmpty())
        throw unknownMessageError();
    // Selected afresh even when it is the selected one: only a new SELECT tells of a
    // mailbox that another client deleted and made anew meanwhile.
    const MailboxStatus status = co_await client.select(mailbox);
    // A stored 0 means that no value was known, and the check is passed over. Otherwise the two
    // must agree: with 7 stored and 9 reported, the stored UIDs belong to an older numbering and
    // could name other messages, so the operation ends before it changes one.
    if (uidValidity != 0 && status.uidValidity != uidValidity)
        throw serverError(
            "메일함이 서버에서 변경되었습니다. 메일함을 새로고침한 뒤 다시 시도해주세요.");
    co_return status;
}

// The items by the mailbox they came from, in the order first met.
struct MailboxGroup {
    QString mailbox;
    quint32 uidValidity = 0;
    QList<quint32> uids;
};

// Gathers the UIDs so that each mailbox needs one SELECT and one command. Items INBOX/5, Work/2
// and INBOX/9 give INBOX {5, 9} and then Work {2}. The same mailbox under two UIDVALIDITY values
// makes two groups, each checked on its own. An item without a server handle throws here, which in
// both callers is before the first change on the server.
QList<MailboxGroup> groupByMailbox(const QList<MailListItem>& items) {
    QList<MailboxGroup> groups;
    for (const MailListItem& item : items) {
        const MailMessageHandle& message = handleOf(item);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const MailboxGroup& g) {
            return g.mailbox == message.mailbox && g.uidValidity == message.uidValidity;
        });
        if (group == groups.end())
            group = groups.insert(groups.end(), {message.mailbox, message.uidValidity, {}});
        group->uids.append(message.uid);
    }
    return groups;
}

// Parses the source when there is one; an item opened before keeps its parsed message.
MailListItem convertFullMessage(QByteArray source, MailMessageHandle message, bool sentFolder) {
    // For an item parsed before, source is empty and is not looked at. The handle is this call's
    // own copy, so setting parsed does not touch the caller's.
    if (!message.parsed)
        message.parsed =
            std::make_shared<const mail::mime::MimeMessage>(mail::mime::MimeMessage::parse(source));
    return toMailListItem(message, true, sentFolder);
}

// The first selectable mailbox with that special-use attribute, as the server lists it.
QCoro::Task<std::optional<QString>> specialMailbox(ImapClient& client, QByteArray attribute) {
    const QString everything = QStringLiteral("*");
    const QList<mail::imap::MailboxInfo> listed = co_await client.listMailboxes(everything);
    for (const mail::imap::MailboxInfo& mailbox : listed) {
        if (mailbox.hasAttribute(attribute) && mailbox.isSelectable())
            co_return mailbox.name;
    }
    // No match is not an error at this level: deleting and saving a draft refuse, while sending
    // only skips the Sent copy.
    co_return std::nullopt;
}

// \Deleted and UID EXPUNGE of these messages of the selected mailbox alone: a plain
// EXPUNGE would also remove what other clients marked \Deleted.
QCoro::Task<> expungeOnly(ImapClient& client, SequenceSet set, const char* refusal) {
    // Checked before \Deleted is stored, so that a server without UID EXPUNGE refuses with the
    // messages still unmarked.
    if (!client.hasCapability("UIDPLUS"))
        throw serverError(refusal);
    const QList<QByteArray> deleted = {"\\Deleted"};
    // The mark has to come first, because UID EXPUNGE removes only messages that carry \Deleted.
    co_await client.store(set, ImapClient::StoreMode::Add, deleted);
    co_await client.expunge(set);
}

// Every address of the message as SMTP takes it, before the first one is submitted.
void checkSubmittable(const ComposeData& data) {
    // All three lists are checked up front because an individual send submits one message after
    // another: a bad third address found on the way would come after two messages had gone out.
    for (const QStringList* list : {&data.to, &data.cc, &data.bcc}) {
        for (const QString& address : *list) {
            if (!isSubmittableMailbox(address))
                throw mail::MailError(mail::ErrorKind::InvalidInput, QStringLiteral("RCPT TO"),
                                      QStringLiteral("not a mailbox: ") + address.simplified());
        }
    }
}

// What the worker hands back: the rendered message, or the exception that prevented it, with
// rendered left empty.
struct RenderResult {
    mail::mime::MessageBuilder::Rendered rendered;
    std::exception_ptr failure;
};

RenderResult renderMail(const ComposeData& data, const QStringList& to, const QString& address,
                        const QString& senderName,
                        mail::mime::OutgoingMessage::TextEncoding encoding) {
    RenderResult result;
    // The exception travels in the result and is thrown again in renderOutgoing with its type
    // kept. QtConcurrent by itself would deliver one that is no QException as a
    // QUnhandledException.
    try {
        mail::mime::OutgoingMessage message = buildOutgoingMail(data, to, address, senderName);
        message.textEncoding = encoding;
        result.rendered = mail::mime::MessageBuilder::render(message);
    } catch (...) {
        result.failure = std::current_exception();
    }
    return result;
}

} // namespace

// Lists the mailboxes with their counts, which come either with the listing or from one STATUS
// command for each mailbox. On the way it learns two things for later operations: the server's
// path separator and the name of the Trash mailbox.
QCoro::Task<QList<MailFolder>> MailSessionService::listFolders() {
    QPointer<MailSessionService> self(this);
    const MailSessionChannel::Lease lease = co_await acquire();
    ImapClient& client = lease.client();
    const QString everything = QStringLiteral("*");
    // With LIST-STATUS the counts come in the same round trip as the names.
    const bool withStatus = client.hasCapability("LIST-STATUS");
    QList<mail::imap::MailboxInfo> listed;
    QHash<QString, MailboxStatus> statuses;
    if (withStatus) {
        auto listing = client.listMailboxesWithStatus(everything);
        const QList<ImapClient::ListedMailbox> answered = co_await listing;
        for (const ImapClient::ListedMailbox& mailbox : answered) {
            listed.append(mailbox.info);
            if (mailbox.status)
                statuses.insert(mailbox.info.name, *mailbox.status);
        }
    } else {
        auto listing = client.listMailboxes(everything);
        listed = co_await listing;
    }
    // The lease keeps the channel alive but not the service, so members may be read only after
    // this test.
    if (!self)
        co_return {};
    // The separator that the server reports replaces the configured one: with '/' configured and
    // '.' listed, the account is replaced by a copy that has '.'. A null separator on the first
    // mailbox leaves the account as it is.
    if (!listed.isEmpty() && m_account && !listed.front().separator.isNull() &&
        listed.front().separator != m_account->incoming.pathSeparator) {
        MailServerSettings incoming = m_account->incoming;
        incoming.pathSeparator = listed.front().separator;
        m_account = copyMailAccountWithIncoming(*m_account, incoming);
    }
    QList<MailFolder> folders;
    std::optional<QString> trash;
    const QList<mail::imap::MailboxInfo> arranged = MailFolderListing::arrange(listed);
    for (const mail::imap::MailboxInfo& mailbox : arranged) {
        // A folder whose STATUS the server refuses is still listed, without counts.
        MailboxStatus status;
        if (withStatus) {
            // A mailbox that the answer gave no status for gets an empty one here.
            status = statuses.value(mailbox.name);
        } else {
            try {
                status = co_await client.status(mailbox.name);
            } catch (const mail::MailError& error) {
                // Only a refusal by the server is passed over for the one folder; an error of
                // another kind ends the whole listing.
                if (error.kind() != mail::ErrorKind::Server)
                    throw;
            }
        }
        folders.append(MailFolderListing::toMailFolder(mailbox, status));
        if (!trash && mailbox.hasAttribute("\\Trash"))
            trash = mailbox.name;
    }
    // Written even when no mailbox has \Trash: a name from an earlier listing is then cleared, and
    // trashMailbox asks the server again.
    if (self)
        m_trashMailbox = trash;
    co_return MailFolderListing::withAllMailFolder(folders);
}

// Selects a folder for a listing or a search. The client must come from a lease that the caller
// keeps, as the selection holds only until another operation runs. Unlike selectItemMailbox this
// checks no UIDVALIDITY: a listing names its messages by whatever this SELECT reports.
QCoro::Task<std::optional<MailboxStatus>> MailSessionService::selectFolder(ImapClient& client,
                                                                           MailFolder folder) {
    QPointer<MailSessionService> self(this);
    if (!folder.mailbox)
        co_return std::nullopt; // a folder that only the web API knows
    const MailboxStatus status = co_await client.select(*folder.mailbox);
    // Keeps the name that the server's answer carries; deleteFolder compares it with the mailbox
    // it removes.
    if (self)
        m_selectedMailbox = status.name;
    co_return status;
}

QCoro::Task<QList<MailListItem>> MailSessionService::fetchMessagePage(MailFolder folder,
                                                                      int pageSize, int page) {
    QPointer<MailSessionService> self(this);
    const MailSessionChannel::Lease lease = co_await acquire();
    ImapClient& client = lease.client();
    const std::optional<MailboxStatus> selected = co_await selectFolder(client, folder);
    // A folder without a server mailbox gives an empty page. The service is tested too, because
    // the lines below write a member.
    if (!selected || !self)
        co_return {};
    const MailboxStatus& status = *selected;
    m_selectedMessageCount = int(status.messages);
    // Counted from the SELECT just made, so the page fits the mailbox as it is now and not as an
    // earlier listing saw it.
    const std::optional<SequenceSet> range = mailPageRange(status.messages, pageSize, page);
    if (!range)
        co_return {};
    const FetchRequest request = summaryRequest();
    // The range holds sequence numbers, which mean something only in the selected mailbox. The
    // lease taken above covers both the SELECT and this fetch, so no other operation can select
    // another mailbox between them.
    const QList<FetchedMessage> fetched =
        co_await client.fetch(*range, request, ImapClient::Numbers::Sequence);
    co_return toSortedItems(fetched, status, folder.kind == MailFolderKind::sent);
}

// Fetches the source unless the item was parsed before, sets \Seen on the server if it is missing,
// and converts the result on a worker thread. The item returned is marked seen in every case:
// either the mark was there already or the store has succeeded, since a failing store throws and
// no item comes back.
QCoro::Task<MailListItem> MailSessionService::loadFullMessage(MailListItem item) {
    QByteArray source;
    std::optional<MailMessageHandle> message;
    // The marks as the server reports them at the fetch, else as the item holds them.
    bool seen = item.seen;
    bool flagged = item.flagged;
    {
        // The lease ends with this block, before the conversion, so that parsing a large message
        // keeps no other operation waiting.
        const MailSessionChannel::Lease lease = co_await acquire();
        ImapClient& client = lease.client();
        message = handleOf(item);
        const bool fetch = !message->parsed;
        // A message that is parsed and seen needs nothing from the server, so the SELECT is saved.
        if (fetch || !seen)
            co_await selectItemMailbox(client, message->mailbox, message->uidValidity);
        if (fetch) {
            const mail::imap::MessageContents contents =
                co_await mail::imap::MessageContents::fetch(client, message->uid, kFullMessageLimit,
                                                            kFullMessageTimeout);
            source = contents.bytes;
            if (contents.flags) {
                seen = hasFlag(contents.flags, "\\Seen");
                flagged = hasFlag(contents.flags, "\\Flagged");
            }
            // The sizes of the omitted parts stay on the handle: collectAttachments estimates the
            // listed size from them, and fetchAttachment uses them to recognise a part that it can
            // load by its section.
            message->partial = contents.partial;
            for (const auto& omitted : contents.omitted)
                message->omittedSizes.insert(omitted.section, omitted.size);
        }
        if (!seen) {
            const QList<QByteArray> seenFlag = {"\\Seen"};
            const SequenceSet set = SequenceSet::single(message->uid);
            co_await client.store(set, ImapClient::StoreMode::Add, seenFlag);
        }
    }
    // A whole message is up to 10 MiB: parse and prepare it off the UI thread.
    QFuture<MailListItem> converted =
        QtConcurrent::run(convertFullMessage, source, *message, item.sentFolder);
    const MailListItem full = co_await converted;
    co_return full.withSeen(true).withFlagged(flagged).withBodyLoaded(true);
}

// Loads an attachment that was left out when the message was fetched. One that already has its
// content comes back unchanged, without a turn on the channel.
QCoro::Task<MailAttachmentInfo> MailSessionService::fetchAttachment(MailListItem item,
                                                                    MailAttachmentInfo attachment,
                                                                    quint64 sizeLimit) {
    if (attachment.content)
        co_return attachment;
    // The reference leads into item's message; item is a parameter held by this coroutine, so it
    // outlasts the waits below.
    const MailMessageHandle& message = handleOf(item);
    const auto omitted = message.omittedSizes.constFind(attachment.section);
    const mail::mime::MimePart* part = nullptr;
    // Only a section recorded as omitted can be loaded. An item without a parsed source, or an
    // attachment whose section this message does not record, leaves part null and is refused
    // below.
    if (message.parsed && omitted != message.omittedSizes.cend()) {
        for (const mail::mime::MimePart& candidate : message.parsed->parts()) {
            if (candidate.section == attachment.section)
                part = &candidate;
        }
    }
    if (!part)
        throw unknownMessageError();
    // The server's own count says it will not fit: nothing is fetched.
    if (*omitted > sizeLimit)
        throw mail::imap::BodySection::tooLarge();
    const QByteArray encoding = part->transferEncoding;
    const MailSessionChannel::Lease lease = co_await acquire();
    ImapClient& client = lease.client();
    co_await selectItemMailbox(client, message.mailbox, message.uidValidity);
    const QByteArray content = co_await mail::imap::BodySection::fetch(
        client, message.uid, attachment.section, encoding, sizeLimit, kFullMessageTimeout);
    attachment.content = content;
    // The estimate shown in the list gives way to the real size.
    attachment.sizeBytes = content.size();
    co_return attachment;
}

// Searches the whole text of the messages, or only their headers when the server refuses that, and
// returns the newest pageSize hits as list items. The selection, both searches and the fetch run
// under one lease, so the UIDs found belong to the mailbox that is fetched from.
QCoro::Task<QList<MailListItem>> MailSessionService::searchMessages(MailFolder folder,
                                                                    QString query, int pageSize) {
    const MailSessionChannel::Lease lease = co_await acquire();
    ImapClient& client = lease.client();
    const std::optional<MailboxStatus> selected = co_await selectFolder(client, folder);
    if (!selected || selected->messages < 1)
        co_return {};
    const MailboxStatus& status = *selected;
    const QString words = query.trimmed();
    QList<quint32> uids;
    // C++ allows no co_await inside a catch handler, so the handler only notes the refusal and the
    // second search runs after it.
    bool refused = false;
    try {
        const mail::imap::SearchQuery text = mail::imap::SearchQuery::text(words);
        uids = co_await client.search(text);
    } catch (const mail::MailError& error) {
        if (error.kind() != mail::ErrorKind::Server)
            throw;
        refused = true;
    }
    if (refused) {
        // Servers without a full-text index may refuse TEXT; the header search is cheap.
        const bool sent = folder.kind == MailFolderKind::sent;
        // In a sent folder the recipient tells messages apart, so To takes the place of From.
        const mail::imap::SearchQuery headers = mail::imap::SearchQuery::either(
            sent ? mail::imap::SearchQuery::to(words) : mail::imap::SearchQuery::from(words),
            mail::imap::SearchQuery::subject(words));
        uids = co_await client.search(headers);
    }
    if (uids.isEmpty())
        co_return {};
    // Keeps the last pageSize UIDs, which relies on the search giving them in ascending order, as
    // higher UIDs were added later. With 120 hits and a pageSize of 50 it starts at index 70; with
    // 30 hits the difference is -20, and max() makes it 0, so all are kept.
    const QList<quint32> newest = uids.mid(std::max<qsizetype>(0, uids.size() - pageSize));
    const SequenceSet set = SequenceSet::of(newest);
    const FetchRequest request = summaryRequest();
    const QList<FetchedMessage> fetched = co_await client.fetch(set, request);
    co_return toSortedItems(fetched, status, folder.kind == MailFolderKind::sent);
}

QCoro::Task<MailFolder> MailSessionService::createFolder(QString name) {
    const MailSessionChannel::Lease lease = co_await acquire();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw serverError("메일함 이름을 입력해주세요.");
    ImapClient& client = lease.client();
    co_await client.createMailbox(trimmed);
    // Starts from the bare name, so the caller gets a folder for the new mailbox even if the
    // listing does not bring it back under exactly that name.
    mail::imap::MailboxInfo created;
    created.name = trimmed;
    // LIST takes the name as a pattern in which * and % are wildcards, so the answer can hold
    // other mailboxes as well; the loop accepts only the exact name.
    const QList<mail::imap::MailboxInfo> listed = co_await client.listMailboxes(trimmed);
    for (const mail::imap::MailboxInfo& mailbox : listed) {
        if (mailbox.name == trimmed)
            created = mailbox;
    }
    co_return MailFolderListing::toMailFolder(created, MailboxStatus{});
}

QCoro::Task<> MailSessionService::deleteFolder(MailFolder folder) {
    QPointer<MailSessionService> self(this);
    const MailSessionChannel::Lease lease = co_await acquire();
    // Checked before the command goes out: only a custom folder with a mailbox on the server can
    // be deleted.
    if (folder.kind != MailFolderKind::custom || !folder.mailbox)
        throw serverError("기본 메일함은 삭제할 수 없습니다.");
    co_await lease.client().deleteMailbox(*folder.mailbox);
    // The remembered selection must not go on naming a mailbox that is gone.
    if (self && m_selectedMailbox == folder.mailbox)
        m_selectedMailbox.reset();
}

QCoro::Task<> MailSessionService::moveMessages(QList<MailListItem> items, MailFolder targetFolder) {
    const MailSessionChannel::Lease lease = co_await acquire();
    if (items.isEmpty() || !targetFolder.mailbox)
        co_return;
    ImapClient& client = lease.client();
    const QList<MailboxGroup> groups = groupByMailbox(items);
    // Moves one group after another and stops at the first failure, with the groups before it
    // already moved. Messages that are in the target already are left where they are.
    for (const MailboxGroup& group : groups) {
        if (group.mailbox == *targetFolder.mailbox)
            continue;
        co_await selectItemMailbox(client, group.mailbox, group.uidValidity);
        const SequenceSet set = SequenceSet::of(group.uids);
        co_await client.move(set, *targetFolder.mailbox);
    }
}

// Only messages that are in Trash already are removed for good; those of other mailboxes are moved
// there. With Trash {3, 4} and INBOX {8} given, 3 and 4 are expunged and 8 ends up in Trash.
QCoro::Task<> MailSessionService::deleteMessagesPermanently(QList<MailListItem> items) {
    const MailSessionChannel::Lease lease = co_await acquire();
    if (items.isEmpty())
        co_return;
    ImapClient& client = lease.client();
    // Looked up before the first change, so that a server without a Trash mailbox refuses the
    // whole request.
    const QString trash = co_await trashMailbox(client);
    const QList<MailboxGroup> groups = groupByMailbox(items);
    int done = 0;
    for (const MailboxGroup& group : groups) {
        try {
            co_await selectItemMailbox(client, group.mailbox, group.uidValidity);
            const SequenceSet set = SequenceSet::of(group.uids);
            if (group.mailbox != trash)
                co_await client.move(set, trash);
            else
                co_await expungeOnly(client, set, "메일 서버에서 메일을 영구 삭제하지 못했습니다.");
        } catch (const std::exception&) {
            // What went before is gone on the server: a plain failure would have the
            // caller put it back in the list.
            if (done == 0)
                throw;
            throw MailPartialDeleteError(done, int(items.size()));
        }
        // Counts finished groups only. With groups of 3 and 2 messages and a failure in the
        // second, the error reports 3 of 5; a failure in the first is thrown on as it is.
        done += int(group.uids.size());
    }
}

// Answers from the name that listFolders or an earlier call stored, and asks the server only when
// there is none. It works on the caller's client and takes no lease itself, since the caller
// already holds the channel's turn.
QCoro::Task<QString> MailSessionService::trashMailbox(ImapClient& client) {
    QPointer<MailSessionService> self(this);
    // A copy: QCoro moves out of a non-const lvalue handed to co_return.
    if (m_trashMailbox)
        co_return std::as_const(m_trashMailbox).value();
    const QByteArray attribute = "\\Trash";
    const std::optional<QString> trash = co_await specialMailbox(client, attribute);
    if (!trash)
        throw serverError("휴지통을 찾을 수 없습니다.");
    if (self)
        m_trashMailbox = trash;
    co_return *trash;
}

QCoro::Task<> MailSessionService::setFlagged(MailListItem item, bool flagged) {
    const QByteArray flag = "\\Flagged";
    co_await setFlag(std::move(item), flag, flagged);
}

QCoro::Task<> MailSessionService::setSeen(MailListItem item, bool seen) {
    const QByteArray flag = "\\Seen";
    co_await setFlag(std::move(item), flag, seen);
}

// Changes the flag on the server alone; the item is a copy, so the caller has to update the marks
// that it shows.
QCoro::Task<> MailSessionService::setFlag(MailListItem item, QByteArray flag, bool on) {
    const MailSessionChannel::Lease lease = co_await acquire();
    ImapClient& client = lease.client();
    const MailMessageHandle& message = handleOf(item);
    co_await selectItemMailbox(client, message.mailbox, message.uidValidity);
    // One flag added or removed: a whole flag list would undo other clients' marks.
    const QList<QByteArray> flags = {flag};
    const SequenceSet set = SequenceSet::single(message.uid);
    co_await client.store(set, on ? ImapClient::StoreMode::Add : ImapClient::StoreMode::Remove,
                          flags);
}

InlineImageExtraction MailSessionService::extractInlineImages(const QString& html) {
    // The qualified name reaches the free function; unqualified, the call would find this member
    // again and never end.
    return brindle::extractInlineImages(html);
}

mail::mime::OutgoingMessage MailSessionService::buildOutgoingMessage(const ComposeData& data,
                                                                     const QStringList& to) const {
    return buildOutgoingMail(data, to, m_address, m_displayName);
}

QCoro::Task<mail::mime::MessageBuilder::Rendered>
MailSessionService::renderOutgoing(ComposeData data, QStringList to,
                                   mail::mime::OutgoingMessage::TextEncoding encoding) {
    // The worker gets copies of all arguments, the address and display name included, so it never
    // touches the service. Nothing after the wait reads a member, which is why no check of self is
    // needed here.
    QFuture<RenderResult> future =
        QtConcurrent::run(renderMail, data, to, m_address, m_displayName, encoding);
    const RenderResult result = co_await future;
    if (result.failure)
        std::rethrow_exception(result.failure);
    co_return result.rendered;
}

// Sends one message over an SMTP connection of its own and then stores a copy in the Sent mailbox.
// A failure up to the end of the SMTP exchange is thrown.
QCoro::Task<> MailSessionService::sendToRecipients(ComposeData data, QStringList to,
                                                   DataProgress dataProgress) {
    QPointer<MailSessionService> self(this);
    requireChannel();
    if (!m_account)
        throw MailSessionStateError();
    // A copy, because m_account can be replaced while the waits below are pending, as listFolders
    // does.
    const MailAccountSettings account = *m_account;
    const mail::mime::MessageBuilder::Rendered rendered =
        co_await renderOutgoing(data, to, mail::mime::OutgoingMessage::TextEncoding::Together);
    // The submission holds no turn of the channel, so the mail list never waits behind an
    // upload; the Sent copy takes its turn once the server has the message.
    mail::smtp::SmtpClient smtp(account.smtpSettings());
    if (dataProgress)
        QObject::connect(&smtp, &mail::smtp::SmtpClient::dataProgress, &smtp, dataProgress);
    co_await smtp.connectToServer();
    co_await smtp.login(account.userName, account.outgoing.password);
    // SMTP delivers to the addresses of the envelope and not to those in the headers, so Cc and
    // Bcc have to be named here too.
    const mail::smtp::SmtpEnvelope envelope{account.email, to + data.cc + data.bcc, true};
    // The server gets the transmitted form; the copy for the Sent mailbox below is made from the
    // stored one.
    co_await smtp.send(envelope, rendered.transmitted);
    co_await smtp.quit();
    if (!self)
        co_return;
    // The server has the message by now. A failure to store the copy is therefore only logged:
    // thrown, it would report the send as failed and invite sending the message a second time.
    try {
        const MailSessionChannel::Lease lease = co_await acquire();
        const QByteArray attribute = "\\Sent";
        const std::optional<QString> sent = co_await specialMailbox(lease.client(), attribute);
        if (!sent) {
            qWarning().noquote() << "Sent copy append skipped: the server lists no Sent mailbox";
            co_return;
        }
        // Stored as read, so that the user's own mail does not count as unread.
        const QList<QByteArray> flags = {"\\Seen"};
        co_await lease.client().append(*sent, rendered.stored, flags);
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Sent copy append failed: ") +
                                    QString::fromUtf8(error.what());
    }
}

// Sends one message to everybody or, with individualSend and more than one To address, one message
// for each To address. For three addresses progress then gets (1, 3), (2, 3) and (3, 3); a common
// send reports (3, 3) once at the end. A failure on the way ends the loop, with the earlier
// messages already sent.
QCoro::Task<> MailSessionService::sendComposed(ComposeData data,
                                               std::function<void(int, int)> progress,
                                               DataProgress dataProgress) {
    QPointer<MailSessionService> self(this);
    requireChannel();
    checkSubmittable(data);
    const int total = int(data.to.size());
    if (data.individualSend && total > 1) {
        for (int i = 0; i < total; ++i) {
            const QStringList one = {data.to[i]};
            co_await sendToRecipients(data, one, dataProgress);
            // The next round would call a member of a service that is gone, so the addresses still
            // to come are not sent to.
            if (!self)
                co_return;
            if (progress)
                progress(i + 1, total);
        }
        co_return;
    }
    co_await sendToRecipients(data, data.to, dataProgress);
    if (self && progress)
        progress(total, total);
}

QCoro::Task<> MailSessionService::saveDraft(ComposeData data) {
    QPointer<MailSessionService> self(this);
    requireChannel();
    const mail::mime::MessageBuilder::Rendered rendered =
        co_await renderOutgoing(data, data.to, mail::mime::OutgoingMessage::TextEncoding::PerPart);
    // acquire() is a member, so a vanished service has to be caught first. It throws instead of
    // returning quietly, because nothing has been stored yet and the caller must not take the
    // draft for saved.
    if (!self)
        throw MailSessionStateError();
    // Taken only after rendering, so that other operations do not wait while the message is built.
    const MailSessionChannel::Lease lease = co_await acquire();
    const QByteArray attribute = "\\Drafts";
    const std::optional<QString> drafts = co_await specialMailbox(lease.client(), attribute);
    if (!drafts)
        throw serverError("임시보관함을 찾을 수 없습니다.");
    // \Draft marks the message as unfinished, and \Seen keeps it from counting as unread.
    const QList<QByteArray> flags = {"\\Draft", "\\Seen"};
    co_await lease.client().append(*drafts, rendered.stored, flags);
}

// Removes one message for good without a detour through Trash, unlike deleteMessagesPermanently.
// On a server without UIDPLUS it fails and leaves the message unmarked.
QCoro::Task<> MailSessionService::deleteMessage(MailListItem draft) {
    const MailSessionChannel::Lease lease = co_await acquire();
    ImapClient& client = lease.client();
    const MailMessageHandle& message = handleOf(draft);
    // Its own mailbox, checked like every item operation: whatever is selected now may
    // hold another message under the same UID.
    co_await selectItemMailbox(client, message.mailbox, message.uidValidity);
    const SequenceSet set = SequenceSet::single(message.uid);
    co_await expungeOnly(client, set, "메일 서버에서 임시 저장 메일을 삭제하지 못했습니다.");
}

} // namespace brindle
