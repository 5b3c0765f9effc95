/*
 * Holds the folder list, the open folder, one page of messages and the selection, and runs the
 * coroutines that load and change them. A page goes from the mail session through loadMessagePage
 * into `messages`, and visibleMessages filters and sorts it for display. Moves, flag changes and
 * undo alter the local lists first, notify, then ask the server, and put saved copies back on
 * failure. Two shared members tie loads and moves together: inFlightMessageIds names messages
 * whose move is unsettled, and listRevision grows when that set changes, so a load can tell that
 * its answer is out of date. Because the object may be destroyed during a wait, the coroutines
 * test a QPointer before touching members again.
 */
#include "mailbox/state/mailbox_state.h"

#include <algorithm>
#include <limits>

#include <QDebug>
#include <QHash>
#include <QPointer>

#include "account/account_state.h"
#include "api/api_client.h"
#include "api/lenient_json.h"
#include "base/app_clock.h"
#include "base/app_error.h"
#include "base/app_preferences.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "core/app_controller_action.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_session_service.h"
#include "notify/new_mail_notifier.h"
#include "notify/notification_state.h"

namespace brindle {

namespace {

// The all-mail folder, else the inbox, else the first folder.
std::optional<MailFolder> initialFolder(const QList<MailFolder>& folders) {
    // The kinds form the outer loop, so preference beats list position: for [inbox, trash, all]
    // the first pass runs to the end and returns the all folder before the inbox is considered.
    for (const MailFolderKind kind : {MailFolderKind::all, MailFolderKind::inbox}) {
        for (const MailFolder& folder : folders) {
            if (folder.kind == kind)
                return folder;
        }
    }
    // QList::first() requires a non-empty list, so the empty case is answered here.
    // loadInitialMailbox then has no current folder and loads no page.
    if (folders.isEmpty())
        return std::nullopt;
    return folders.first();
}

// Rethrows the stored exception to get at its text; one that does not derive from std::exception
// is logged as "unknown error". The pointer must not be null, because rethrow_exception needs an
// exception, so callers come here only after a catch block has filled it.
void logFailure(const QString& phrase, const std::exception_ptr& failure) {
    QString text = QStringLiteral("unknown error");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
    }
    qDebug().noquote() << phrase + text;
}

// Returns a copy, not a reference. currentFolder is itself a copy of a list entry, so after the
// list is changed or replaced it is looked up again here by key to pick up the new counts.
std::optional<MailFolder> folderWithKey(const QList<MailFolder>& folders, const QString& key) {
    for (const MailFolder& folder : folders) {
        if (folder.key == key)
            return folder;
    }
    return std::nullopt;
}

// Both names go through folderNameMatchKey, so they are compared in the same normal form. Only
// custom folders count: a system folder with the same display name does not make the answer true.
bool hasCustomNamed(const QList<MailFolder>& folders, const QString& name) {
    const QString wanted = folderNameMatchKey(name);
    return std::any_of(folders.cbegin(), folders.cend(), [&](const MailFolder& folder) {
        return folder.kind == MailFolderKind::custom &&
               folderNameMatchKey(folder.displayName) == wanted;
    });
}

// Mirror of hasCustomNamed for the server's statuses. synchronizeFolders uses the pair to find
// custom folders that exist on one side only.
bool hasCustomStatusNamed(const QList<MailFolderStatus>& statuses, const QString& name) {
    const QString wanted = folderNameMatchKey(name);
    return std::any_of(statuses.cbegin(), statuses.cend(), [&](const MailFolderStatus& status) {
        return status.isCustom() && folderNameMatchKey(status.name) == wanted;
    });
}

constexpr char kRefreshedNotice[] = "메일함을 새로고침했습니다.";

// Gives 0 for an id that is no number, so at equal dates such a message sorts behind those with
// positive ids. Comparing as numbers also puts "12" ahead of "9", which a text comparison would
// not.
qint64 numericId(const MailListItem& item) {
    bool numeric = false;
    const qint64 id = item.id.toLongLong(&numeric);
    return numeric ? id : 0;
}

// Date first, then the higher id. Two messages equal in both give false in either direction, which
// std::stable_sort needs from its comparison.
bool newerFirst(const MailListItem& a, const MailListItem& b) {
    if (a.date != b.date)
        return a.date > b.date;
    return numericId(a) > numericId(b);
}

// The message of `items` with the open message's id, when one was open.
std::optional<MailListItem> stillOpen(const std::optional<MailListItem>& open,
                                      const QList<MailListItem>& items) {
    // The result is taken from `items`, not from `open`, so the reading pane gets the refreshed
    // copy. A message that is no longer in the list gives nullopt, and the caller then closes it.
    if (!open)
        return std::nullopt;
    for (const MailListItem& item : items) {
        if (item.id == open->id)
            return item;
    }
    return std::nullopt;
}

// The limits set how long a wait may last: 300 polls at 400 ms are 120 seconds for a move job, and
// 100 undo requests have 99 pauses of 300 ms between them, about 30 seconds. The time of the
// requests themselves comes on top.
constexpr int kMovePolls = 300;
constexpr int kUndoRequests = 100;
constexpr auto kMovePollInterval = std::chrono::milliseconds(400);
constexpr auto kUndoRetryInterval = std::chrono::milliseconds(300);

QString undoFailedText() {
    return QStringLiteral("메일 작업을 실행 취소하지 못했습니다.");
}

QString undoTimedOutText() {
    return QStringLiteral("실행 취소 처리 시간이 초과되었습니다.");
}

// Takes 64 bits so that the caller's sums cannot overflow before they are limited. A result of -2
// becomes 0, and anything above 2147483647 becomes that number.
int clampedCount(qint64 value) {
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<qint32>::max()));
}

// The source folder's name in a move request.
QString moveSourceName(const MailFolder& folder) {
    // Answered before the general lookup. A kind without an API name falls back to inbox at the
    // end, while a custom folder goes by its key.
    if (folder.kind == MailFolderKind::all)
        return QStringLiteral("all");
    if (folder.kind == MailFolderKind::custom)
        return folder.key;
    return mailFolderKindApiName(folder.kind).value_or(QStringLiteral("inbox"));
}

// Differs from moveSourceName in the fallback: a target kind without an API name is sent as the
// folder's own key, not as inbox.
QString moveTargetName(const MailFolder& folder) {
    if (folder.kind == MailFolderKind::custom)
        return folder.key;
    return mailFolderKindApiName(folder.kind).value_or(folder.key);
}

// A missing status, or one that is no string, gives an empty text. The two callers read that
// differently: pollMoveJob takes it as an end without success, while waitForMoveJobs goes on
// waiting.
QString jobStatusOf(const Json& reply) {
    const Json& status = jsonMember(jsonMember(reply, "job"), "status");
    return status.is_string() ? QString::fromStdString(status.get<std::string>()) : QString();
}

// Only these two words keep pollMoveJob waiting; any other status, known or not, ends the poll.
bool jobRunning(const QString& status) {
    return status == QLatin1String("pending") || status == QLatin1String("processing");
}

Json moveBody(const QList<qint64>& uids, const MailFolder& source, const MailFolder& target,
              bool continueMove, bool moveExisting, bool releaseSpam) {
    // Started as an explicit array, because a default Json is null and would stay null if no uid
    // were added.
    Json remoteUids = Json::array();
    for (const qint64 uid : uids)
        remoteUids.push_back(uid);
    return Json{{"remoteUids", remoteUids},
                {"sourceFolder", moveSourceName(source).toStdString()},
                {"targetFolder", moveTargetName(target).toStdString()},
                {"continueMove", continueMove},
                {"moveExistingMessages", moveExisting},
                {"releaseSpam", releaseSpam}};
}

std::optional<qint64> lenientOrNone(const Json& data, const char* key) {
    return readLenientInteger(jsonMember(data, key));
}

} // namespace

// These strings name stored settings. The constructor reads the first with a default of true, and
// addFolder and toggleCustomFoldersExpanded write it, so a changed spelling would lose the choice
// already saved.
constexpr char kCustomFoldersExpandedKey[] = "custom_folders_expanded";
constexpr char kPushNotificationsEnabledKey[] = "push_notifications_enabled";

MailboxState::MailboxState(AppController& controller)
    : AreaState(controller) {
    customFoldersExpanded =
        AppPreferences().readBool(QLatin1String(kCustomFoldersExpandedKey), true);
}

MailboxState::~MailboxState() = default;

// Both timers go before the base class disposes, so that neither a waiting search nor the status
// tick starts new work on a state that is shutting down.
void MailboxState::dispose() {
    searchTimer.reset();
    statusTimer.reset();
    AreaState::dispose();
}

// Carries already loaded bodies over a refresh, since a freshly fetched page would otherwise make
// the user load them again. Order and membership follow newItems; where an old item with a loaded
// body has the same id, the old item is used as a whole, flags included.
QList<MailListItem> MailboxState::keepLoadedBodies(const QList<MailListItem>& newItems) const {
    // The map points into `messages`, which holds only because nothing changes that list before
    // the function returns.
    QHash<QString, const MailListItem*> loaded;
    for (const MailListItem& item : messages) {
        if (item.bodyLoaded)
            loaded.insert(item.id, &item);
    }
    QList<MailListItem> result;
    result.reserve(newItems.size());
    for (const MailListItem& item : newItems) {
        // QHash::value gives a null pointer for an id that is not in the map, which marks a
        // message without a loaded body.
        const MailListItem* kept = loaded.value(item.id);
        result.append(kept ? *kept : item);
    }
    return result;
}

// Takes the total from the session's selected folder, so it must run after a fetch from that same
// folder. Callers skip it while moves are in flight, because the server's number would then undo
// the local adjustment. Without a session the count is 0. The unread count is left as it was.
void MailboxState::storeFolderCount(const MailFolder& folder) {
    const MailSessionService* session = controller().mailSession.get();
    const int count = session ? session->selectedMessageCount() : 0;
    reportedFolderTotal = count;
    for (MailFolder& own : folders) {
        if (own.key == folder.key)
            own = own.withCounts(count, own.unreadCount);
    }
    // currentFolder is a separate copy, so changing the list entry above does not reach it.
    if (currentFolder && currentFolder->key == folder.key)
        currentFolder = currentFolder->withCounts(count, currentFolder->unreadCount);
}

// Changes the loaded page only; serverSearchResults keeps its own copies. An id that is not on the
// page changes nothing.
void MailboxState::replaceMessage(const MailListItem& item) {
    for (MailListItem& own : messages) {
        if (own.id == item.id)
            own = item;
    }
}

// Until its move job ends, the server may still list a message the user has already moved. Leaving
// those ids out keeps such rows from coming back into the list for a moment.
QList<MailListItem> MailboxState::withoutMovesInFlight(const QList<MailListItem>& items) const {
    QList<MailListItem> kept;
    for (const MailListItem& item : items) {
        if (!inFlightMessageIds.contains(item.id))
            kept.append(item);
    }
    return kept;
}

// Replaces the whole quota on each call: a reply that is no object clears the values, and a single
// field that cannot be read becomes empty, so numbers from an earlier reply do not linger.
void MailboxState::applyMailboxQuota(const Json& data) {
    if (!data.is_object()) {
        quotaBytes = quotaUsedBytes = quotaUsagePercent = std::nullopt;
        quotaUnlimited = false;
        return;
    }
    quotaBytes = lenientOrNone(data, "mailboxQuotaBytes");
    quotaUsedBytes = lenientOrNone(data, "mailboxQuotaUsedBytes");
    quotaUsagePercent = lenientOrNone(data, "mailboxQuotaUsagePercent");
    const Json& unlimited = jsonMember(data, "mailboxQuotaIsUnlimited");
    // Only a real boolean true counts; a missing or differently typed field means a limited
    // mailbox.
    quotaUnlimited = unlimited.is_boolean() && unlimited.get<bool>();
}

// Writes fresh counts into the existing folders without adding or removing any. A folder is
// matched by its status key first and by its normalized name second; one that matches neither
// keeps the counts it had.
void MailboxState::applyFolderStatuses(const QList<MailFolderStatus>& statuses) {
    QHash<QString, MailFolderStatus> byKey;
    for (const MailFolderStatus& status : statuses)
        byKey.insert(status.systemName, status);
    const std::optional<QString> currentKey =
        currentFolder ? std::optional(currentFolder->key) : std::nullopt;
    for (MailFolder& folder : folders) {
        std::optional<MailFolderStatus> found;
        if (const auto hit = byKey.constFind(mailFolderStatusKey(folder)); hit != byKey.cend())
            found = *hit;
        // The first status with the same name wins, in the order the server sent them.
        if (!found) {
            const QString name = folderNameMatchKey(folder.displayName);
            for (const MailFolderStatus& status : statuses) {
                if (folderNameMatchKey(status.name) == name) {
                    found = status;
                    break;
                }
            }
        }
        if (found)
            folder = folder.withCounts(found->count, found->unreadCount);
    }
    // Taken again from the list so that the copy carries the new counts. reportedFolderTotal has
    // to follow, because pageCount and currentFolderTotalCount prefer it to the folder's own
    // number.
    if (currentKey) {
        currentFolder = folderWithKey(folders, *currentKey);
        reportedFolderTotal =
            currentFolder ? std::optional(currentFolder->messageCount) : std::nullopt;
    }
}

// Local correction until the server's counts arrive. Folders are matched by status key, so list
// entries that share one with the current folder change together. With no current folder or a
// delta of 0 nothing happens.
void MailboxState::adjustUnreadCount(int delta) {
    if (!currentFolder || delta == 0)
        return;
    const QString statusKey = mailFolderStatusKey(*currentFolder);
    for (MailFolder& folder : folders) {
        if (mailFolderStatusKey(folder) != statusKey)
            continue;
        // Summed in 64 bits and limited, so marking a message read while the count already shows 0
        // leaves 0 instead of -1.
        const qint64 unread = std::clamp<qint64>(qint64(folder.unreadCount) + delta, 0,
                                                 std::numeric_limits<qint32>::max());
        folder = folder.withCounts(folder.messageCount, int(unread));
    }
    currentFolder = folderWithKey(folders, currentFolder->key);
}

// Joins the mail server's folders with the API's statuses. System folders come first in server
// order, then one folder per custom status, then custom folders that only the server knows. For
// example, server folders [inbox, Work, Old] with statuses inbox 12/3 and custom Work give inbox
// with 12/3, Work with the status's key but the server folder's counts and mailbox, and Old
// unchanged.
QList<MailFolder> MailboxState::mergeFolderLists(const QList<MailFolder>& serverFolders,
                                                 const QList<MailFolderStatus>& statuses) {
    QHash<QString, MailFolderStatus> system;
    for (const MailFolderStatus& status : statuses) {
        if (!status.isCustom())
            system.insert(status.systemName, status);
    }
    QList<MailFolder> merged;
    QList<MailFolder> serverCustom;
    for (const MailFolder& folder : serverFolders) {
        if (folder.kind == MailFolderKind::custom) {
            serverCustom.append(folder);
            continue;
        }
        const std::optional<QString> apiName = mailFolderKindApiName(folder.kind);
        // A kind without an API name, or without a status, keeps the counts the mail server gave.
        const auto hit = apiName ? system.constFind(*apiName) : system.cend();
        merged.append(hit == system.cend() ? folder
                                           : folder.withCounts(hit->count, hit->unreadCount));
    }
    // Keys of server folders already joined to a status. They let one server folder serve one
    // status only: a second status of the same name finds it taken and keeps its own counts, with
    // no mailbox set.
    QSet<QString> used;
    for (const MailFolderStatus& status : statuses) {
        if (!status.isCustom())
            continue;
        MailFolder folder;
        // The key comes from the status even when a server folder matches below, so the same
        // folder can have another key here than in the plain listing. Code that looks a folder up
        // after a merge has to allow for that.
        folder.key = status.systemName;
        folder.displayName = status.name;
        folder.kind = MailFolderKind::custom;
        folder.messageCount = status.count;
        folder.unreadCount = status.unreadCount;
        const QString name = folderNameMatchKey(status.name);
        for (const MailFolder& own : serverCustom) {
            if (!used.contains(own.key) && folderNameMatchKey(own.displayName) == name) {
                folder.messageCount = own.messageCount;
                folder.unreadCount = own.unreadCount;
                folder.mailbox = own.mailbox;
                used.insert(own.key);
                break;
            }
        }
        merged.append(folder);
    }
    // Custom folders that no status claimed would otherwise vanish from the list.
    for (const MailFolder& own : serverCustom) {
        if (!used.contains(own.key))
            merged.append(own);
    }
    return merged;
}

// Besides returning the statuses it updates the quota members from the same reply, so each call
// refreshes both. The list is empty when this object is gone by the time the reply arrives.
QCoro::Task<QList<MailFolderStatus>> MailboxState::loadFolderStatuses() {
    QPointer<MailboxState> self(this);
    const Json reply =
        co_await controller().apiClient->fetchMailboxSummary(controller().sessionToken);
    if (!self)
        co_return {};
    const Json& data = jsonMember(reply, "data");
    applyMailboxQuota(data);
    co_return readMailFolderStatuses(jsonMember(data, "folders"));
}

// Lines up custom folders in both directions: a status without a mail folder gets one created
// through the session, and a mail folder without a status is registered through the API. It
// returns the merged list and leaves storing it in `folders` to the caller. A failure of the first
// listing goes to the caller; a later one is logged and the plain listing is returned.
QCoro::Task<QList<MailFolder>> MailboxState::synchronizeFolders() {
    QPointer<MailboxState> self(this);
    MailSessionService* session = controller().mailSession.get();
    QList<MailFolder> listed = co_await session->listFolders();
    // Without a session token there is nothing on the API side to compare with, so the mail
    // server's listing is the answer.
    if (!self || controller().sessionToken.isEmpty())
        co_return listed;
    std::exception_ptr failure;
    try {
        QList<MailFolderStatus> statuses = co_await loadFolderStatuses();
        if (!self)
            co_return listed;
        QList<MailFolder> latest = listed;
        bool createdOnServer = false;
        for (const MailFolderStatus& status : std::as_const(statuses)) {
            // The comparison uses `listed` as it was before this loop, since `latest` is only read
            // again once the loops are done.
            if (status.isCustom() && !hasCustomNamed(listed, status.name)) {
                co_await session->createFolder(status.name);
                createdOnServer = true;
            }
        }
        bool registered = false;
        for (const MailFolder& folder : std::as_const(listed)) {
            if (folder.kind == MailFolderKind::custom &&
                !hasCustomStatusNamed(statuses, folder.displayName)) {
                co_await controller().apiClient->requestFolderCreate(controller().sessionToken,
                                                                     folder.displayName);
                registered = true;
            }
        }
        if (!self)
            co_return listed;
        // Only what changed is read again: the listing after a folder was created, the statuses
        // after one was registered. When both sides already agree, no further request is made.
        if (createdOnServer)
            latest = co_await session->listFolders();
        if (registered && self)
            statuses = co_await loadFolderStatuses();
        if (!self)
            co_return listed;
        co_return mergeFolderLists(latest, statuses);
    } catch (...) {
        failure = std::current_exception();
    }
    logFailure(QStringLiteral("Mailbox folder synchronization failed: "), failure);
    co_return listed;
}

// Raises the shared session generation, so of several calls in a row only the last one runs. If
// two refreshes come a second apart with generations 5 and 6, the first one wakes, sees 6 instead
// of 5 and stops.
void MailboxState::scheduleBackgroundFolderRefresh() {
    AppController& app = controller();
    if (app.sessionToken.isEmpty())
        return;
    const int generation = ++app.sessionGeneration;
    const QString token = app.sessionToken;
    // Holds copies of the token and the generation to compare with the values at the time of the
    // call. It is asked twice: when the delay ends, and again when the folders have arrived.
    const auto current = [this, generation, token] {
        const AppController& app = controller();
        return app.signedIn && app.sessionToken == token && app.sessionGeneration == generation;
    };
    AppClock::instance().singleShot(std::chrono::seconds(2), this, [this, current] {
        if (!current())
            return;
        // The state and the check are passed as parameters, not captured. Parameters are copied
        // into the coroutine's frame, while captures live in the lambda object, which is gone once
        // this statement has ended.
        startDetached(
            [](QPointer<MailboxState> self, auto current) -> QCoro::Task<> {
                std::exception_ptr failure;
                try {
                    QList<MailFolder> result = co_await self->synchronizeFolders();
                    // The QPointer has to be tested first, because current() reads members of the
                    // state. Folders fetched for an earlier session must not replace those of the
                    // present one.
                    if (!self || !current())
                        co_return;
                    // The folder shown now: the user may have switched while this ran.
                    const std::optional<MailFolder> remembered = self->currentFolder;
                    self->folders = result;
                    if (remembered) {
                        self->currentFolder = folderWithKey(result, remembered->key);
                        // mergeFolderLists gives a custom folder the key of its status, so the
                        // folder shown may now have a different key. It is then found by its
                        // normalized name; if that fails too, no folder is current.
                        if (!self->currentFolder) {
                            const QString name = folderNameMatchKey(remembered->displayName);
                            for (const MailFolder& folder : std::as_const(result)) {
                                if (folderNameMatchKey(folder.displayName) == name) {
                                    self->currentFolder = folder;
                                    break;
                                }
                            }
                        }
                    }
                    self->notify();
                    co_return;
                } catch (...) {
                    failure = std::current_exception();
                }
                logFailure(QStringLiteral("Background folder refresh failed: "), failure);
            }(QPointer<MailboxState>(this), current),
            QStringLiteral("Background folder refresh"));
    });
}

// Fetches one page, lays the API's previews over it, and drops messages whose move is unsettled.
// It returns the list without storing it, so the caller can first check that the folder is still
// wanted. `attempt` is raised only by the call it makes to itself.
QCoro::Task<QList<MailListItem>> MailboxState::loadMessagePage(MailFolder folder, int size,
                                                               int number, int attempt) {
    QPointer<MailboxState> self(this);
    MailSessionService* session = controller().mailSession.get();
    // Remembered before the request, so that a move starting or settling during any of the waits
    // below shows up as a difference.
    const int revision = listRevision;
    QList<MailListItem> items = co_await session->fetchMessagePage(folder, size, number);
    if (!self)
        co_return {};
    if (!controller().sessionToken.isEmpty()) {
        std::exception_ptr failure;
        try {
            // Kept in a separate list until it is complete; if the preview request fails, the
            // fetched items are still whole and are used with their own previews.
            QList<MailListItem> previewed =
                co_await applyServerPreviews(items, size, folder, number);
            items = previewed;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return {};
        if (failure)
            logFailure(QStringLiteral("Mailbox preview synchronization failed: "), failure);
    }
    // A changed revision means the page may show messages from before a move, so it is fetched
    // again. Attempts 0 and 1 may repeat and attempt 2 is accepted as it is, so one call makes
    // three fetches at the most.
    if (listRevision != revision && attempt < 2) {
        QList<MailListItem> again = co_await loadMessagePage(folder, size, number, attempt + 1);
        co_return again;
    }
    items = withoutMovesInFlight(items);
    // While a move is pending, the counts in `folders` already leave its messages out, and the
    // server's total may not.
    if (inFlightMessageIds.isEmpty())
        storeFolderCount(folder);
    co_return items;
}

// Matches API messages to list items by uid, which is the item's id read as a number. Items with a
// non-numeric id or without a snippet keep the preview they came with.
QCoro::Task<QList<MailListItem>> MailboxState::applyServerPreviews(QList<MailListItem> items,
                                                                   int size, MailFolder folder,
                                                                   int number) {
    QCoro::Task<Json> asked = controller().apiClient->fetchMailboxPage(
        controller().sessionToken, apiFolderName(folder), number, size);
    const Json reply = co_await std::move(asked);
    QHash<qint64, QString> snippets;
    for (const Json& message :
         readJsonObjectList(jsonMember(jsonMember(reply, "data"), "messages"))) {
        const std::optional<qint64> uid = readLenientInteger(jsonMember(message, "remoteUid"));
        const Json& value = jsonMember(message, "snippet");
        // A null value gives an empty text, a string is used directly, and any other type is
        // written out as JSON. Only the last two are trimmed, since trimmed() belongs to the
        // second branch.
        const QString snippet =
            value.is_null() ? QString()
                            : (value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                 : QString::fromStdString(value.dump()))
                                  .trimmed();
        // Blank snippets are left out so that they cannot replace a preview that has text.
        if (uid && *uid > 0 && !snippet.isEmpty())
            snippets.insert(*uid, snippet);
    }
    if (snippets.isEmpty())
        co_return items;
    for (MailListItem& item : items) {
        bool numeric = false;
        const qint64 uid = item.id.toLongLong(&numeric);
        if (numeric && snippets.contains(uid))
            item.preview = snippets.value(uid);
    }
    co_return items;
}

// Choosing the folder already shown does nothing while it has messages; with an empty list it
// loads again. The old rows, search, selection and page are dropped and announced before the
// request, so they are not shown under the new folder's name.
QCoro::Task<> MailboxState::selectFolder(MailFolder folder) {
    if (currentFolder && currentFolder->key == folder.key && !messages.isEmpty())
        co_return;
    QPointer<MailboxState> self(this);
    currentFolder = folder;
    openMessage.reset();
    messages.clear();
    searchQuery.clear();
    serverSearchResults.reset();
    selectedIds.clear();
    page = 1;
    reportedFolderTotal.reset();
    mailboxLoading = true;
    // The error belongs to the controller, which is notified only if there was one to take away.
    const bool hadError = controller().errorText.has_value();
    controller().errorText.reset();
    notify();
    if (hadError)
        controller().notify();
    bool loaded = false;
    try {
        QList<MailListItem> first = co_await loadMessagePage(folder, pageSize, 1);
        if (!self)
            co_return;
        // A later switch owns the list now.
        if (currentFolder && currentFolder->key == folder.key) {
            messages = first;
            loaded = true;
        }
    } catch (...) {
        // Nothing may be written once the state is gone, not even the error text, because
        // controller() is reached through this object.
        if (!self)
            co_return;
        controller().errorText =
            QStringLiteral("메일 목록을 불러오지 못했습니다. 잠시 후 다시 시도해주세요.");
        controller().notify();
    }
    // Cleared before the status refresh is started, because refreshFolderStatus returns at once
    // while this flag is set.
    mailboxLoading = false;
    notify();
    if (loaded)
        startDetached(refreshFolderStatus(), QStringLiteral("Mailbox folder status refresh"));
}

// Fetches the current page again and ends any search, whose results may still hold messages that
// have gone. It neither notifies nor catches: callers handle failures and tell the listeners once
// their own changes are complete.
QCoro::Task<> MailboxState::reloadCurrentPage() {
    if (!currentFolder)
        co_return;
    QPointer<MailboxState> self(this);
    const MailFolder folder = *currentFolder;
    QList<MailListItem> items = co_await loadMessagePage(folder, pageSize, page);
    if (!self)
        co_return;
    // When the last message of the last page was moved away, that page is empty. For page 3 the
    // list steps back to page 2; it goes back one page only.
    if (items.isEmpty() && page > 1) {
        --page;
        items = co_await loadMessagePage(folder, pageSize, page);
        if (!self)
            co_return;
    }
    messages = items;
    serverSearchResults.reset();
    searchQuery.clear();
}

// No list has to be changed, because visibleMessages sorts a copy each time it is asked.
void MailboxState::setSortOrder(MailSortOrder order) {
    sortOrder = order;
    notify();
}

// Accepts 10, 50 and 100 and ignores other sizes. The page goes back to 1 because its number means
// something else under a new size: page 5 starts at message 41 with 10 per page, but at message
// 201 with 50.
QCoro::Task<> MailboxState::setPageSize(int size) {
    if (size == pageSize || (size != 10 && size != 50 && size != 100))
        co_return;
    pageSize = size;
    page = 1;
    selectedIds.clear();
    co_await refreshMailbox();
}

QCoro::Task<> MailboxState::goToPage(int number) {
    if (number < 1 || number > pageCount() || number == page)
        co_return;
    // Set before the refresh, which reads `page` to know what to fetch. The selection and the open
    // message belong to the old page and are dropped with it.
    page = number;
    openMessage.reset();
    selectedIds.clear();
    co_await refreshMailbox();
}

// Chooses one of three sources: the loaded page without a query, the server's results once they
// are there, and until then a local filter over the loaded page. Server results are not filtered
// again, so they may contain hits that these four fields do not show.
QList<MailListItem> MailboxState::visibleMessages() const {
    const QString query = searchQuery.trimmed().toLower();
    QList<MailListItem> shown;
    if (query.isEmpty()) {
        shown = messages;
    } else if (serverSearchResults) {
        shown = *serverSearchResults;
    } else {
        for (const MailListItem& item : messages) {
            if (item.subject.toLower().contains(query) ||
                item.senderName.toLower().contains(query) ||
                item.senderAddress.toLower().contains(query) ||
                item.preview.toLower().contains(query))
                shown.append(item);
        }
    }
    const bool unreadFirst = sortOrder == MailSortOrder::unreadFirst;
    // Unread state decides only when the two messages differ in it, so each group stays newest
    // first within itself. In the other order the date alone decides.
    std::stable_sort(shown.begin(), shown.end(),
                     [unreadFirst](const MailListItem& a, const MailListItem& b) {
                         if (unreadFirst && a.seen != b.seen)
                             return !a.seen;
                         return newerFirst(a, b);
                     });
    return shown;
}

// A search is shown as a single page. Otherwise the reported total is used, or without one the
// larger of the folder's count and the rows loaded, so a stale count of 0 cannot hide messages
// that are there.
int MailboxState::pageCount() const {
    if (!searchQuery.trimmed().isEmpty())
        return 1;
    const qint64 total =
        reportedFolderTotal
            ? qint64(*reportedFolderTotal)
            : std::max<qint64>(currentFolder ? currentFolder->messageCount : 0, messages.size());
    // Rounds up: 101 messages at 50 per page give (101 + 49) / 50 = 3. An empty folder gives 0,
    // which the clamp below raises to 1, so page 1 exists even without messages.
    const qint64 pages = (total + pageSize - 1) / std::max(pageSize, 1);
    return int(std::clamp<qint64>(pages, 1, 999999));
}

bool MailboxState::hasNextPage() const {
    return page < pageCount();
}

// Without a current folder the unread rows of the loaded page are counted instead, which covers
// that page only.
int MailboxState::currentFolderUnreadCount() const {
    return currentFolder ? currentFolder->unreadCount : loadedUnreadCount();
}

int MailboxState::loadedUnreadCount() const {
    return int(std::count_if(messages.cbegin(), messages.cend(),
                             [](const MailListItem& item) { return !item.seen; }));
}

// The total reported by the last load or adjustment comes first, then the folder's own count, and
// the number of loaded rows only when no folder is current.
int MailboxState::currentFolderTotalCount() const {
    if (reportedFolderTotal)
        return *reportedFolderTotal;
    return currentFolder ? currentFolder->messageCount : int(messages.size());
}

bool MailboxState::allVisibleSelected() const {
    const QList<MailListItem> visible = visibleMessages();
    // The empty case needs its own test, because std::all_of is true for an empty range and the
    // select-all box would then appear ticked over an empty list.
    return !visible.isEmpty() &&
           std::all_of(visible.cbegin(), visible.cend(),
                       [this](const MailListItem& item) { return selectedIds.contains(item.id); });
}

std::optional<MailListItem> MailboxState::singleSelectedMessage() const {
    const QList<MailListItem> selected = selectedMessages();
    if (selected.size() != 1)
        return std::nullopt;
    return selected.first();
}

void MailboxState::toggleSelection(const QString& id) {
    // QSet::remove tells whether the id was there, so one call both tests and removes it.
    if (!selectedIds.remove(id))
        selectedIds.insert(id);
    notify();
}

void MailboxState::clearSelection() {
    if (selectedIds.isEmpty())
        return;
    selectedIds.clear();
    notify();
}

void MailboxState::toggleSelectAllVisible(const QSet<QString>& visibleIds) {
    // A partial selection is completed before it is cleared: with 1 selected and 1 and 2 visible,
    // the first call gives both and the second gives none. Ids selected outside the visible set
    // stay in either case.
    if (!visibleIds.isEmpty() && selectedIds.contains(visibleIds))
        selectedIds.subtract(visibleIds);
    else
        selectedIds.unite(visibleIds);
    notify();
}

// Turns the selected ids into messages, from the loaded page first and then from the search
// results. A message in both lists is taken once, so moveMessages does not send or count it twice.
// An id found in neither list is left out.
QList<MailListItem> MailboxState::selectedMessages() const {
    QList<MailListItem> selected;
    QSet<QString> seen;
    const auto take = [&](const QList<MailListItem>& items) {
        for (const MailListItem& item : items) {
            if (selectedIds.contains(item.id) && !seen.contains(item.id)) {
                seen.insert(item.id);
                selected.append(item);
            }
        }
    };
    take(messages);
    if (serverSearchResults)
        take(*serverSearchResults);
    return selected;
}

// First half of a pair with releasePendingMessages. The higher revision tells loads already under
// way that their answer may still hold these messages. An empty set leaves the revision alone, so
// it does not cause a needless fetch.
void MailboxState::markMessagesPending(const QSet<QString>& ids) {
    if (ids.isEmpty())
        return;
    inFlightMessageIds.unite(ids);
    ++listRevision;
}

void MailboxState::releasePendingMessages(const QSet<QString>& ids) {
    const qsizetype before = inFlightMessageIds.size();
    inFlightMessageIds.subtract(ids);
    // Counts as a change only if an id really left. After an undo the job's poll releases the same
    // ids a second time, and that must not make running loads start over.
    if (inFlightMessageIds.size() != before)
        ++listRevision;
}

// Moves the counts along with the messages. Moving 3 messages, 1 of them unread, from a folder
// with 10/4 to one with 5/0 gives 7/3 and 8/1. A permanent delete only subtracts from the source.
// If both folders share a status key, the two steps cancel out.
void MailboxState::adjustFolderCountsAfterMove(const MailFolder& source, const MailFolder& target,
                                               const QList<MailListItem>& moved, bool permanent) {
    const QString from = mailFolderStatusKey(source);
    const QString to = mailFolderStatusKey(target);
    const qint64 count = moved.size();
    const qint64 unread = std::count_if(moved.cbegin(), moved.cend(),
                                        [](const MailListItem& item) { return !item.seen; });
    for (MailFolder& folder : folders) {
        const QString key = mailFolderStatusKey(folder);
        qint64 messagesNow = folder.messageCount;
        qint64 unreadNow = folder.unreadCount;
        if (key == from) {
            messagesNow -= count;
            unreadNow -= unread;
        }
        if (!permanent && key == to) {
            messagesNow += count;
            unreadNow += unread;
        }
        folder = folder.withCounts(clampedCount(messagesNow), clampedCount(unreadNow));
    }
    // The shown folder is taken again from the list by the source's key, so that it carries the
    // reduced counts.
    currentFolder = folderWithKey(folders, source.key);
    reportedFolderTotal = currentFolder ? std::optional(currentFolder->messageCount) : std::nullopt;
}

// Takes the messages off the screen first and then asks the server. The result is true once the
// move is queued or done, and false when nothing was moved, the request failed or the delete was
// only partial. A message in the options is used in place of the selection. With a session token
// the API does the move and may queue it as a job; without one the mail session does it directly.
QCoro::Task<bool> MailboxState::moveMessages(MailFolder target, MoveOptions options) {
    const QList<MailListItem> moved =
        options.message ? QList<MailListItem>{*options.message} : selectedMessages();
    if (moved.isEmpty() || !currentFolder)
        co_return false;
    QPointer<MailboxState> self(this);
    const MailFolder source = *currentFolder;
    // Trash as both source and target is the sign for deleting for good.
    const bool permanent =
        source.kind == MailFolderKind::trash && target.kind == MailFolderKind::trash;
    // These copies must be made before the first change below. They serve twice: to put the screen
    // back after a failure, and as the contents of the undo offer.
    const QList<MailFolder> savedFolders = folders;
    const std::optional<int> savedTotal = reportedFolderTotal;
    const QList<MailListItem> savedMessages = messages;
    const std::optional<QList<MailListItem>> savedResults = serverSearchResults;
    const std::optional<MailListItem> savedOpen = openMessage;
    const QSet<QString> savedSelection = selectedIds;
    QSet<QString> ids;
    for (const MailListItem& item : moved)
        ids.insert(item.id);
    controller().errorText.reset();
    // Only the latest move can be undone, so an earlier offer ends as soon as a new move starts.
    lastMoveUndo.reset();
    // Done before the first wait, so that a load finishing during the request neither brings the
    // messages back nor overwrites the adjusted counts.
    markMessagesPending(ids);
    adjustFolderCountsAfterMove(source, target, moved, permanent);
    const auto gone = [&ids](const MailListItem& item) { return ids.contains(item.id); };
    messages.removeIf(gone);
    if (serverSearchResults)
        serverSearchResults->removeIf(gone);
    if (openMessage && ids.contains(openMessage->id))
        openMessage.reset();
    selectedIds.subtract(ids);
    notify();
    controller().notify();

    const QString name = target.displayName;
    // The handlers below only record what happened, and the branches after them act on it, because
    // C++ does not allow co_await inside a catch handler.
    std::optional<QString> failure;
    std::optional<QString> partlyDone;
    try {
        const QString token = controller().sessionToken;
        if (!token.isEmpty()) {
            QList<qint64> uids;
            for (const MailListItem& item : moved) {
                bool numeric = false;
                const qint64 uid = item.id.toLongLong(&numeric);
                if (numeric && uid > 0)
                    uids.append(uid);
            }
            // One message without a usable id refuses the whole move before anything is sent. The
            // exception ends in the failure branch below, which restores the lists.
            if (uids.size() < moved.size())
                throw AppError(QStringLiteral(
                    "메일 식별 정보를 확인하지 못했습니다. 새로고침 후 다시 시도해주세요."));
            const Json body = moveBody(uids, source, target, options.continueMove,
                                       options.moveExistingMessages, options.releaseSpam);
            QCoro::Task<Json> sent = controller().apiClient->requestMailboxMove(token, body);
            const Json reply = co_await std::move(sent);
            if (!self)
                co_return false;
            const Json& queued = jsonMember(reply, "queued");
            const Json& job = jsonMember(reply, "jobId");
            // Stays 0 when the server sends no number, and the reply then counts as a move already
            // finished, just like one that is not marked as queued.
            const qint64 jobId = job.is_number() ? readLenientInt(job) : 0;
            if (queued.is_boolean() && queued.get<bool>() && jobId > 0) {
                controller().noticeText =
                    permanent ? QStringLiteral("선택한 메일을 영구 삭제하고 있습니다.")
                    : target.kind == MailFolderKind::trash
                        ? QStringLiteral("선택한 메일을 휴지통으로 이동하고 있습니다.")
                        : QStringLiteral("선택한 메일을 ") + name +
                              QStringLiteral("(으)로 이동하고 있습니다.");
                // Undo is offered for a plain move only, not for a permanent delete and not for
                // one that also covers future mail. The values are positional, so their order has
                // to match the snapshot's fields. The lists are those from before the move. A move
                // out of all mail names inbox as the folder to restore to.
                if (!permanent && !options.continueMove) {
                    lastMoveUndo = MailMoveUndoSnapshot{jobId,
                                                        ids,
                                                        savedFolders,
                                                        savedMessages,
                                                        savedResults,
                                                        source,
                                                        savedTotal,
                                                        savedOpen,
                                                        savedSelection,
                                                        source.kind == MailFolderKind::all
                                                            ? QStringLiteral("inbox")
                                                            : moveSourceName(source),
                                                        source.key};
                }
                notify();
                controller().notify();
                // The poll takes over the pending ids and releases them when the job ends. The
                // true returned here means the job was accepted, not that it is complete.
                startDetached(pollMoveJob(jobId, ids, permanent, source.key, name),
                              QStringLiteral("Mail move job poll"));
                co_return true;
            }
        } else if (permanent) {
            co_await controller().mailSession->deleteMessagesPermanently(moved);
        } else {
            co_await controller().mailSession->moveMessages(moved, target);
        }
    } catch (const AppError& error) {
        // The text of an AppError is meant for the user and is shown as it is; other exceptions
        // get a general message in the last handler.
        failure = error.message();
    } catch (const MailPartialDeleteError& error) {
        partlyDone = error.message();
    } catch (const std::exception&) {
        failure = QStringLiteral(
            "선택한 메일을 이동하지 못했습니다. 메일함을 새로고침한 뒤 다시 시도해주세요.");
    }
    if (!self)
        co_return false;
    if (partlyDone) {
        // Some are gone on the server: the list is read again instead of put back.
        releasePendingMessages(ids);
        // The selection may name messages that no longer exist. Folder counts return to their
        // saved values, and the reload then replaces the source folder's total with the server's.
        selectedIds.clear();
        folders = savedFolders;
        currentFolder = source;
        reportedFolderTotal = savedTotal;
        std::exception_ptr reloadFailure;
        try {
            co_await reloadCurrentPage();
        } catch (...) {
            reloadFailure = std::current_exception();
        }
        if (!self)
            co_return false;
        if (reloadFailure)
            logFailure(QStringLiteral("Mailbox reload after a partial delete failed: "),
                       reloadFailure);
        // Set after the reload, so the user reads the report of the partial delete whether or not
        // the list could be fetched again.
        controller().errorText = partlyDone;
        notify();
        controller().notify();
        co_return false;
    }
    if (failure) {
        // The release comes before the restore, so that later loads do not filter out messages
        // that are shown again. Everything changed ahead of the request is put back from the
        // copies, the open message and the selection included.
        releasePendingMessages(ids);
        lastMoveUndo.reset();
        folders = savedFolders;
        currentFolder = source;
        reportedFolderTotal = savedTotal;
        messages = savedMessages;
        serverSearchResults = savedResults;
        openMessage = savedOpen;
        selectedIds = savedSelection;
        controller().errorText = failure;
        notify();
        controller().notify();
        co_return false;
    }

    // Done at once: the list follows the server.
    try {
        // Has to come before the load: while the ids are pending, loadMessagePage would leave them
        // out and would not store the folder's new total.
        releasePendingMessages(ids);
        selectedIds.clear();
        // Unless told to stay, the view follows the messages into the target folder. The entry
        // from `folders` is preferred to the argument because it carries the adjusted counts.
        if (!options.stay && currentFolder && currentFolder->key != target.key) {
            const MailFolder next = folderWithKey(folders, target.key).value_or(target);
            co_await selectFolder(next);
        } else {
            co_await reloadCurrentPage();
        }
        if (!self)
            co_return true;
        controller().noticeText =
            permanent ? QStringLiteral("선택한 메일을 영구 삭제했습니다.")
            : target.kind == MailFolderKind::trash
                ? QStringLiteral("선택한 메일을 휴지통으로 이동했습니다.")
            : options.continueMove
                ? (options.moveExistingMessages
                       ? QStringLiteral("앞으로 수신되는 메일과 기존 받은 메일을 ") + name +
                             QStringLiteral("(으)로 이동했습니다.")
                       : QStringLiteral("앞으로 같은 발신자에게 오는 메일을 ") + name +
                             QStringLiteral("(으)로 이동합니다."))
                : QStringLiteral("선택한 메일을 ") + name + QStringLiteral("(으)로 이동했습니다.");
        startDetached(refreshFolderStatus(), QStringLiteral("Mailbox folder status refresh"));
    } catch (const std::exception&) {
        // The move itself has succeeded by now, so the answer stays true and the error text speaks
        // only of the list that could not be refreshed.
        if (!self)
            co_return true;
        controller().errorText =
            QStringLiteral("메일은 이동했지만 목록을 갱신하지 못했습니다. 새로고침해주세요.");
    }
    notify();
    controller().notify();
    co_return true;
}

// Follows one queued job until it ends, then settles the list. It stops without a word when the
// user signs out or the token changes, because the messages then belong to another session. The
// parameters are copies, since the task runs on after moveMessages has returned.
QCoro::Task<> MailboxState::pollMoveJob(qint64 jobId, QSet<QString> ids, bool permanent,
                                        QString sourceKey, QString targetName) {
    QPointer<MailboxState> self(this);
    const QString token = controller().sessionToken;
    const auto ended = [&] {
        return !self || !controller().signedIn || controller().sessionToken != token;
    };
    for (int poll = 0; poll < kMovePolls; ++poll) {
        co_await AppClock::instance().sleep(kMovePollInterval);
        if (ended())
            co_return;
        try {
            QCoro::Task<Json> asked = controller().apiClient->getMoveJob(token, jobId);
            const Json reply = co_await std::move(asked);
            if (ended())
                co_return;
            const QString status = jobStatusOf(reply);
            // Continues with the next wait, so the messages stay hidden while the job is pending
            // or processing.
            if (jobRunning(status))
                continue;
            releasePendingMessages(ids);
            // undoLastMove leaves the job's id here when it takes over. The undo then settles the
            // lists and tells the user, so this poll ends silently; remove() also uses up the
            // entry.
            if (undoneMoveJobIds.remove(jobId))
                co_return;
            // The page is reloaded only if the source folder is still shown; otherwise the user
            // has gone elsewhere and the counts are enough.
            if (currentFolder && currentFolder->key == sourceKey)
                co_await reloadCurrentPage();
            else
                co_await refreshFolderStatus();
            if (!self)
                co_return;
            // Any end other than "completed" counts as a failure. The reload above has already
            // brought the list to what the server holds.
            if (status == QLatin1String("completed"))
                controller().noticeText = permanent
                                              ? QStringLiteral("선택한 메일을 영구 삭제했습니다.")
                                              : QStringLiteral("선택한 메일을 ") + targetName +
                                                    QStringLiteral("(으)로 이동했습니다.");
            else
                controller().errorText = QStringLiteral(
                    "메일 이동을 완료하지 못해 현재 서버 상태로 목록을 복구했습니다. 다시 "
                    "시도해주세요.");
            notify();
            controller().notify();
            co_return;
        } catch (const std::exception&) {
            // A failed request does not end the poll; the next round asks again. The same holds
            // when the reload after the job's end fails, so that reload is tried again 400 ms
            // later.
            if (!self)
                co_return;
        }
    }
    // Reached after 300 rounds without an end. The ids are released so that the messages can show
    // up again wherever the server now lists them.
    releasePendingMessages(ids);
    if (undoneMoveJobIds.remove(jobId))
        co_return;
    if (currentFolder && currentFolder->key == sourceKey) {
        try {
            co_await reloadCurrentPage();
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
    }
    controller().errorText =
        QStringLiteral("메일 이동 상태 확인이 지연되고 있습니다. 새로고침해주세요.");
    notify();
    controller().notify();
}

// Puts the saved lists back at once, then asks the server to reverse the job and waits for the
// jobs this starts. It does nothing without an offer or while another undo runs.
QCoro::Task<> MailboxState::undoLastMove() {
    if (!lastMoveUndo || undoRunning)
        co_return;
    QPointer<MailboxState> self(this);
    // Works on a copy, since the offer is reset further down while the snapshot's values are still
    // in use.
    const MailMoveUndoSnapshot snapshot = *lastMoveUndo;
    // Decided once, before any wait. If another folder is shown, the saved lists must not be laid
    // over it, and only the counts are refreshed at the end.
    const bool here = currentFolder && currentFolder->key == snapshot.sourceFolderKey;
    undoRunning = true;
    // Registered before the first wait, so that the job's own poll finds the mark and leaves the
    // lists to the undo.
    undoneMoveJobIds.insert(snapshot.jobId);
    releasePendingMessages(snapshot.movedIds);
    if (here) {
        folders = snapshot.savedFolders;
        currentFolder = snapshot.savedCurrentFolder;
        reportedFolderTotal = snapshot.savedFolderTotal;
        messages = snapshot.savedMessages;
        serverSearchResults = snapshot.savedSearchResults;
        openMessage = snapshot.savedOpenMessage;
        selectedIds = snapshot.savedSelection;
    }
    notify();
    const QString token = controller().sessionToken;
    std::optional<QString> failure;
    try {
        Json reply;
        bool retry = true;
        // Asks again for as long as the reply holds a boolean true in `retry`; a missing or
        // different value ends the loop. The first request goes out without a pause.
        for (int attempt = 0; attempt < kUndoRequests && retry; ++attempt) {
            if (attempt > 0)
                co_await AppClock::instance().sleep(kUndoRetryInterval);
            if (!self)
                co_return;
            QCoro::Task<Json> asked = controller().apiClient->requestMoveUndo(
                token, snapshot.jobId, snapshot.restoreFolder);
            reply = co_await std::move(asked);
            if (!self)
                co_return;
            const Json& again = jsonMember(reply, "retry");
            retry = again.is_boolean() && again.get<bool>();
        }
        if (retry)
            throw AppError(undoTimedOutText());
        QList<qint64> jobIds;
        // A `jobIds` that is no array is read as an empty one. With no usable id there is nothing
        // to wait for, and the undo counts as done.
        for (const Json& each :
             jsonMember(reply, "jobIds").is_array() ? jsonMember(reply, "jobIds") : Json::array()) {
            const std::optional<qint64> id = readLenientInteger(each);
            if (id && *id > 0)
                jobIds.append(*id);
        }
        if (!jobIds.isEmpty())
            co_await waitForMoveJobs(jobIds);
        if (!self)
            co_return;
        // Both resets come before the refresh, because refreshCurrentFolderSilently and
        // refreshFolderStatus return at once while undoRunning is set.
        lastMoveUndo.reset();
        undoRunning = false;
        if (here)
            co_await refreshCurrentFolderSilently(true);
        else
            co_await refreshFolderStatus();
        if (!self)
            co_return;
        controller().noticeText = QStringLiteral("메일 작업을 실행 취소했습니다.");
        notify();
        controller().notify();
        co_return;
    } catch (const AppError& error) {
        failure = error.message();
    } catch (const std::exception&) {
        failure = undoFailedText();
    }
    if (!self)
        co_return;
    // A failed undo is not offered again. The restored list was shown ahead of the server's
    // consent, so the page is fetched once more to show what is really there.
    lastMoveUndo.reset();
    undoRunning = false;
    if (here) {
        try {
            co_await reloadCurrentPage();
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
    }
    controller().errorText = failure;
    notify();
    controller().notify();
}

// Ends when all jobs are completed, and throws when one has failed or when 300 rounds have passed.
// Unlike pollMoveJob it does not catch a failed request, so that too goes to undoLastMove and ends
// the undo.
QCoro::Task<> MailboxState::waitForMoveJobs(QList<qint64> jobIds) {
    QPointer<MailboxState> self(this);
    const QString token = controller().sessionToken;
    QList<qint64> pending = jobIds;
    for (int pass = 0; pass < kMovePolls && !pending.isEmpty(); ++pass) {
        co_await AppClock::instance().sleep(kMovePollInterval);
        if (!self)
            co_return;
        QList<qint64> still;
        for (const qint64 id : std::as_const(pending)) {
            QCoro::Task<Json> asked = controller().apiClient->getMoveJob(token, id);
            const Json reply = co_await std::move(asked);
            if (!self)
                co_return;
            const QString status = jobStatusOf(reply);
            if (status == QLatin1String("failed"))
                throw AppError(undoFailedText());
            // A status that is neither failed nor completed, including an empty one, keeps the job
            // in the list for the next round.
            if (status != QLatin1String("completed"))
                still.append(id);
        }
        pending = still;
    }
    if (!pending.isEmpty())
        throw AppError(undoTimedOutText());
}

void MailboxState::clearUndoOffer() {
    // An undo that is under way removes its offer itself when it ends.
    if (lastMoveUndo && !undoRunning)
        lastMoveUndo.reset();
}

std::optional<MailFolder> MailboxState::spamFolder() const {
    for (const MailFolder& folder : folders) {
        if (folder.kind == MailFolderKind::spam)
            return folder;
    }
    return std::nullopt;
}

std::optional<MailFolder> MailboxState::trashFolder() const {
    for (const MailFolder& folder : folders) {
        if (folder.kind == MailFolderKind::trash)
            return folder;
    }
    return std::nullopt;
}

namespace {

// Moves to the target, or says the folder is missing.
QCoro::Task<> moveOrSay(MailboxState& state, std::optional<MailFolder> target,
                        MailboxState::MoveOptions options, QString missing) {
    // The target, options and text are taken by value, so the coroutine has its own copies when
    // the caller has returned the task and its locals are gone.
    if (!target) {
        state.controller().errorText = missing;
        state.controller().notify();
        state.notify();
        co_return;
    }
    co_await state.moveMessages(*target, options);
}

} // namespace

QCoro::Task<> MailboxState::moveSelectionToSpam() {
    return moveOrSay(*this, spamFolder(), {},
                     QStringLiteral("스팸메일함을 찾지 못했습니다. 메일함을 새로고침한 뒤 다시 "
                                    "시도해주세요."));
}

QCoro::Task<> MailboxState::moveSelectionToInbox() {
    std::optional<MailFolder> inbox;
    for (const MailFolder& folder : folders) {
        if (folder.kind == MailFolderKind::inbox) {
            inbox = folder;
            break;
        }
    }
    MoveOptions options;
    // Travels to the server in the request's body only. Without a session token the move goes
    // through the mail session, which is not given this option.
    options.releaseSpam = true;
    return moveOrSay(*this, inbox, options,
                     QStringLiteral("받은메일함을 찾지 못했습니다. 메일함을 새로고침한 뒤 다시 "
                                    "시도해주세요."));
}

QCoro::Task<> MailboxState::moveSelectionToTrash() {
    return moveOrSay(*this, trashFolder(), {},
                     QStringLiteral("휴지통을 찾지 못했습니다. 메일함을 새로고침한 뒤 다시 "
                                    "시도해주세요."));
}

QCoro::Task<> MailboxState::moveOpenMessageToTrash() {
    // This function is no coroutine itself and has to return a task, so with nothing open it
    // returns one that does nothing.
    if (!openMessage)
        return []() -> QCoro::Task<> { co_return; }();
    MoveOptions options;
    // Makes moveMessages take this one message and leave the selection out of account.
    options.message = openMessage;
    return moveOrSay(*this, trashFolder(), options,
                     QStringLiteral("휴지통을 찾지 못했습니다. 메일함을 새로고침한 뒤 다시 "
                                    "시도해주세요."));
}

// The open message is a copy of the list's entry, so both have to change or the pane and the list
// would disagree.
void MailboxState::showMessageAs(const MailListItem& item) {
    replaceMessage(item);
    if (openMessage && openMessage->id == item.id)
        openMessage = item;
}

// Loads can overlap, so they are counted. With two running, the first to finish takes the count
// from 2 to 1 and the flag stays set; the second clears it. The lower limit of 0 keeps one end too
// many from spoiling later loads.
void MailboxState::endBodyLoad() {
    m_bodyLoads = std::max(0, m_bodyLoads - 1);
    messageBodyLoading = m_bodyLoads > 0;
}

// Shows the message right away and fills in its body when that arrives. A body that is loaded for
// an unread message is fetched all the same, since the result also tells whether the message now
// counts as seen.
QCoro::Task<> MailboxState::openMessageBody(MailListItem message) {
    QPointer<MailboxState> self(this);
    openMessage = message;
    if (message.bodyLoaded && message.seen) {
        notify();
        co_return;
    }
    // Set before the pane first shows the message, so that it shows the progress rather
    // than the preview for a moment.
    ++m_bodyLoads;
    messageBodyLoading = true;
    notify();
    try {
        const MailListItem full = co_await controller().mailSession->loadFullMessage(message);
        if (!self)
            co_return;
        // The list entry is updated even if the user has moved on, so the body is there when the
        // message is opened again.
        replaceMessage(full);
        // A late body must not reopen a message the user has left.
        if (openMessage && openMessage->id == message.id)
            openMessage = full;
        // The count drops only if this load turned an unread message into a seen one, judged
        // against the copy passed in. The refresh then replaces the local guess with the server's
        // numbers.
        if (!message.seen && full.seen) {
            adjustUnreadCount(-1);
            startDetached(refreshFolderStatus(), QStringLiteral("Mailbox folder status refresh"));
        }
    } catch (const std::exception&) {
        if (!self)
            co_return;
        controller().errorText = QStringLiteral("메일 본문을 불러오지 못했습니다.");
        controller().notify();
    }
    endBodyLoad();
    notify();
}

void MailboxState::closeMessage() {
    openMessage.reset();
    notify();
}

// Returns the draft with its body for editing and does not open it in the reading pane. It gives
// nullopt when another body is loading or the load fails, and only the failure sets an error text.
// A draft whose body is there needs no request.
QCoro::Task<std::optional<MailListItem>> MailboxState::loadDraft(MailListItem message) {
    if (messageBodyLoading)
        co_return std::nullopt;
    QPointer<MailboxState> self(this);
    ++m_bodyLoads;
    messageBodyLoading = true;
    controller().errorText.reset();
    notify();
    std::optional<MailListItem> loaded;
    try {
        MailListItem draft = message;
        if (!draft.bodyLoaded)
            draft = co_await controller().mailSession->loadFullMessage(message);
        if (!self)
            co_return std::nullopt;
        replaceMessage(draft);
        loaded = draft;
    } catch (const std::exception& error) {
        if (!self)
            co_return std::nullopt;
        qWarning().noquote() << QStringLiteral("Draft loading failed: ") +
                                    QString::fromUtf8(error.what());
        controller().errorText = QStringLiteral("임시메일을 불러오지 못했습니다.");
        controller().notify();
    }
    endBodyLoad();
    notify();
    co_return loaded;
}

QCoro::Task<> MailboxState::toggleFlagged(MailListItem message) {
    QPointer<MailboxState> self(this);
    // `message` keeps the state from before the change; it is both what the session is given and
    // what is shown again on failure.
    const MailListItem changed = message.withFlagged(!message.flagged);
    showMessageAs(changed);
    notify();
    try {
        co_await controller().mailSession->setFlagged(message, changed.flagged);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        showMessageAs(message);
        controller().errorText = QStringLiteral("중요 표시를 변경하지 못했습니다.");
        notify();
        controller().notify();
    }
}

QCoro::Task<> MailboxState::toggleRead(MailListItem message) {
    QPointer<MailboxState> self(this);
    const MailListItem changed = message.withSeen(!message.seen);
    // adjustUnreadCount changes the folder list and the current folder, so both are saved.
    // Subtracting again on failure would not do, because a count held at 0 by the limit would come
    // out as 1.
    const QList<MailFolder> savedFolders = folders;
    const std::optional<MailFolder> savedCurrent = currentFolder;
    showMessageAs(changed);
    adjustUnreadCount(changed.seen ? -1 : 1);
    notify();
    try {
        co_await controller().mailSession->setSeen(message, changed.seen);
        if (!self)
            co_return;
        // After success the server's counts replace the local adjustment.
        startDetached(refreshFolderStatus(), QStringLiteral("Mailbox folder status refresh"));
    } catch (const std::exception&) {
        if (!self)
            co_return;
        showMessageAs(message);
        folders = savedFolders;
        currentFolder = savedCurrent;
        controller().errorText = QStringLiteral("읽음 상태를 변경하지 못했습니다.");
        notify();
        controller().notify();
    }
}

// `refusal` gathers every reason against the folder, from an empty name to a server error, so one
// exit at the end reports it. With a token the name is registered with the API and the folders are
// synchronized; without one the mail session creates the folder directly.
QCoro::Task<bool> MailboxState::addFolder(QString name) {
    QPointer<MailboxState> self(this);
    const QString trimmed = name.trimmed();
    std::optional<QString> refusal;
    if (trimmed.isEmpty())
        refusal = QStringLiteral("메일함 이름을 입력해주세요.");
    for (const MailFolder& folder : std::as_const(folders)) {
        // The first reason stays. Names are compared without regard to case and against all
        // folders, system ones included.
        if (!refusal && folder.displayName.toLower() == trimmed.toLower())
            refusal = QStringLiteral("이미 같은 이름의 메일함이 있습니다.");
    }
    if (!refusal) {
        try {
            const QString token = controller().sessionToken;
            if (!token.isEmpty()) {
                QCoro::Task<Json> created =
                    controller().apiClient->requestFolderCreate(token, trimmed);
                co_await std::move(created);
                if (!self)
                    co_return false;
                QList<MailFolder> synced = co_await synchronizeFolders();
                if (!self)
                    co_return false;
                folders = synced;
            } else {
                const MailFolder made = co_await controller().mailSession->createFolder(trimmed);
                if (!self)
                    co_return false;
                QList<MailFolder> listed = folders;
                // Stands in if the listing below fails: the folder has been created by then, so it
                // is added to the known list and the call still succeeds.
                listed.append(made);
                try {
                    listed = co_await controller().mailSession->listFolders();
                } catch (const std::exception&) {
                }
                if (!self)
                    co_return false;
                folders = listed;
            }
            // Opens the section so that the new folder can be seen, and stores that choice like a
            // manual toggle.
            customFoldersExpanded = true;
            AppPreferences().writeBool(QLatin1String(kCustomFoldersExpandedKey), true);
            controller().noticeText = trimmed + QStringLiteral(" 메일함을 추가했습니다.");
            notify();
            controller().notify();
            co_return true;
        } catch (const AppError& error) {
            refusal = error.message();
        } catch (const std::exception&) {
            refusal = QStringLiteral("메일함을 추가하지 못했습니다.");
        }
    }
    if (!self)
        co_return false;
    controller().errorText = refusal;
    notify();
    controller().notify();
    co_return false;
}

// One delete at a time: folderBeingDeleted holds the key while the work runs and refuses a second
// call. On the API path the list is rebuilt from the server; on the other the entry is just
// removed.
QCoro::Task<bool> MailboxState::deleteFolder(MailFolder folder) {
    if (folderBeingDeleted)
        co_return false;
    QPointer<MailboxState> self(this);
    folderBeingDeleted = folder.key;
    controller().errorText.reset();
    controller().noticeText.reset();
    notify();
    controller().notify();
    std::optional<QString> failure;
    try {
        const QString token = controller().sessionToken;
        const QString goneName = folderNameMatchKey(folder.displayName);
        if (!token.isEmpty()) {
            QCoro::Task<Json> asked =
                controller().apiClient->requestFolderDelete(token, folder.key, folder.displayName);
            co_await std::move(asked);
            if (!self)
                co_return false;
            QList<MailFolder> listed = co_await controller().mailSession->listFolders();
            if (!self)
                co_return false;
            // The listing may still hold the folder right after the request, so it is taken out by
            // key or by custom name. The statuses get the same treatment below, because
            // mergeFolderLists would otherwise bring it back from either side.
            listed.removeIf([&](const MailFolder& each) {
                return each.key == folder.key || (each.kind == MailFolderKind::custom &&
                                                  folderNameMatchKey(each.displayName) == goneName);
            });
            QList<MailFolderStatus> statuses = co_await loadFolderStatuses();
            if (!self)
                co_return false;
            statuses.removeIf([&](const MailFolderStatus& each) {
                return each.systemName == folder.key || folderNameMatchKey(each.name) == goneName;
            });
            folders = mergeFolderLists(listed, statuses);
        } else {
            co_await controller().mailSession->deleteFolder(folder);
            if (!self)
                co_return false;
            folders.removeIf([&](const MailFolder& each) { return each.key == folder.key; });
        }
        // If the deleted folder was the one shown, the view moves to the inbox. Without an inbox
        // no folder is current and the list stays empty.
        if (currentFolder && currentFolder->key == folder.key) {
            currentFolder.reset();
            for (const MailFolder& each : std::as_const(folders)) {
                if (each.kind == MailFolderKind::inbox) {
                    currentFolder = each;
                    break;
                }
            }
            messages.clear();
            // The inbox from its first page: the deleted folder's page may lie past its end.
            page = 1;
            selectedIds.clear();
            openMessage.reset();
            if (currentFolder) {
                const MailFolder inbox = *currentFolder;
                QList<MailListItem> first = co_await loadMessagePage(inbox, pageSize, 1);
                if (!self)
                    co_return false;
                messages = first;
            }
        }
        controller().noticeText = folder.displayName + QStringLiteral(" 메일함을 삭제했습니다.");
    } catch (const AppError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Mailbox folder deletion failed: ") +
                                  QString::fromUtf8(error.what());
        failure = QStringLiteral("메일함을 삭제하지 못했습니다.");
    }
    if (!self)
        co_return false;
    if (failure)
        controller().errorText = failure;
    // Reached on success and failure alike; a key left behind would refuse later deletes.
    folderBeingDeleted.reset();
    notify();
    controller().notify();
    co_return !failure;
}

// Each change drops the old results and the old timer, so the server is asked only after 350 ms
// without typing. Until its answer comes, visibleMessages filters the loaded page. A blank text
// starts no search.
void MailboxState::setSearchQuery(QString text) {
    searchQuery = text;
    serverSearchResults.reset();
    searchTimer.reset();
    const QString query = text.trimmed();
    if (!query.isEmpty() && currentFolder) {
        searchTimer = std::make_unique<AppTimer>();
        searchTimer->setSingleShot(true);
        searchTimer->setInterval(std::chrono::milliseconds(350));
        connect(searchTimer.get(), &AppTimer::timeout, this, [this, query] {
            startDetached(runServerSearch(query), QStringLiteral("Mail search"));
        });
        searchTimer->start();
    }
    notify();
}

QCoro::Task<> MailboxState::runServerSearch(QString query) {
    // The text may have changed between the timer and this call.
    if (!currentFolder || query != searchQuery.trimmed())
        co_return;
    QPointer<MailboxState> self(this);
    const MailFolder folder = *currentFolder;
    // An answer for another text or another folder is stale.
    const auto stillWanted = [&] {
        // The QPointer is tested first because the other conditions read members, which do not
        // exist once the state is gone.
        return self && query == searchQuery.trimmed() && currentFolder &&
               currentFolder->key == folder.key;
    };
    notify();
    try {
        QList<MailListItem> results =
            co_await controller().mailSession->searchMessages(folder, query, pageSize);
        if (!stillWanted())
            co_return;
        serverSearchResults = results;
    } catch (const std::exception&) {
        // The error of a search nobody waits for any more is dropped without a message.
        if (!stillWanted())
            co_return;
        controller().errorText = QStringLiteral("메일 검색 중 오류가 발생했습니다.");
        controller().notify();
    }
    notify();
}

void MailboxState::toggleCustomFoldersExpanded() {
    customFoldersExpanded = !customFoldersExpanded;
    notify();
    AppPreferences().writeBool(QLatin1String(kCustomFoldersExpandedKey), customFoldersExpanded);
}

// Fetches counts for the folders and, when asked to, reloads the page if the server reports a
// change in the current folder. It returns at once during a load, an undo or another status
// refresh. Failures are only logged, since this runs in the background.
QCoro::Task<> MailboxState::refreshFolderStatus(bool force, bool reloadOnChange) {
    const AppController& app = controller();
    if (!app.signedIn || app.sessionToken.isEmpty() || !currentFolder || mailboxLoading ||
        undoRunning || folderStatusRefreshRunning)
        co_return;
    QPointer<MailboxState> self(this);
    folderStatusRefreshRunning = true;
    const QString key = currentFolder->key;
    const int revision = listRevision;
    std::exception_ptr failure;
    try {
        QCoro::Task<Json> asked = controller().apiClient->getFolderStatus(
            app.sessionToken, apiFolderName(*currentFolder), force);
        const Json reply = co_await std::move(asked);
        if (!self)
            co_return;
        const Json& status = jsonMember(reply, "status");
        // Counts asked for before a move started or settled, or while one is pending, would
        // overwrite the local adjustments, so they are dropped.
        if (status.is_object() && controller().signedIn && listRevision == revision &&
            inFlightMessageIds.isEmpty()) {
            applyFolderStatuses(readMailFolderStatuses(jsonMember(status, "folders")));
            notify();
            const Json& changed = jsonMember(status, "currentFolderChanged");
            // The server's answer is about the folder that was current when the request went out,
            // so a reload makes sense only while that folder is still shown.
            if (reloadOnChange && changed.is_boolean() && changed.get<bool>() && currentFolder &&
                currentFolder->key == key) {
                co_await refreshCurrentFolderSilently(true);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        logFailure(QStringLiteral("Mailbox folder status refresh failed: "), failure);
    // Also reached after a failure, because the handler above does not return; left set, the flag
    // would stop all later status refreshes.
    folderStatusRefreshRunning = false;
}

// Refreshes the page without a busy display or an error text. Without `force` it limits itself to
// the inbox and all mail. It fetches straight from the session instead of through loadMessagePage,
// so it asks once and adds no API previews.
QCoro::Task<> MailboxState::refreshCurrentFolderSilently(bool force) {
    if (!controller().signedIn || !currentFolder || mailboxLoading || undoRunning ||
        silentRefreshRunning)
        co_return;
    if (!force && currentFolder->kind != MailFolderKind::inbox &&
        currentFolder->kind != MailFolderKind::all)
        co_return;
    QPointer<MailboxState> self(this);
    silentRefreshRunning = true;
    const MailFolder folder = *currentFolder;
    const int revision = listRevision;
    std::exception_ptr failure;
    try {
        const QList<MailListItem> fetched =
            co_await controller().mailSession->fetchMessagePage(folder, pageSize, page);
        if (!self)
            co_return;
        // If the folder or the revision has changed meanwhile, the result is dropped and not
        // fetched again.
        if (controller().signedIn && currentFolder && currentFolder->key == folder.key &&
            listRevision == revision) {
            if (inFlightMessageIds.isEmpty())
                storeFolderCount(folder);
            // Pending messages are taken out first, then loaded bodies are carried over, so a
            // refresh does not blank the message being read. A message that has left the page is
            // closed below.
            messages = keepLoadedBodies(withoutMovesInFlight(fetched));
            if (openMessage)
                openMessage = stillOpen(openMessage, messages);
            notify();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        logFailure(QStringLiteral("Silent mailbox refresh failed: "), failure);
    silentRefreshRunning = false;
}

// Loads the whole mailbox if no folder is current yet, and otherwise only the current page. It
// refuses to run while a load is under way, since mailboxLoading is also the busy flag of this
// action.
QCoro::Task<> MailboxState::refreshMailbox() {
    if (mailboxLoading)
        co_return;
    const bool initial = !currentFolder;
    const QString failureText =
        initial ? QStringLiteral("메일함을 불러오지 못했습니다. 네트워크 연결을 확인해주세요.")
                : QStringLiteral("새로고침하지 못했습니다. 네트워크 연결을 확인해주세요.");
    ControllerAction<MailboxState, MailGatewayError> action{
        .busy = &MailboxState::mailboxLoading,
        .failureText = failureText,
        .logPhrase =
            initial ? QStringLiteral("Mailbox initial refresh") : QStringLiteral("Mailbox refresh"),
        .notice = QString::fromUtf8(kRefreshedNotice),
        // A password changed elsewhere is the one mail server failure the user can mend.
        .userFailureText =
            [failureText](const MailGatewayError& error) {
                return error.kind() == MailGatewayFailureKind::authentication ? error.message()
                                                                              : failureText;
            },
    };
    auto request = [this, initial](const ActionScope& scope) -> QCoro::Task<> {
        if (initial) {
            // The first load sets the flag itself.
            mailboxLoading = false;
            co_await loadInitialMailbox();
            scope.check();
            // loadInitialMailbox cleared the flag at its end. It is set again because it is this
            // action's busy member and the action has not finished.
            mailboxLoading = true;
            co_return;
        }
        const MailFolder folder = *currentFolder;
        QList<MailListItem> loaded = co_await loadMessagePage(folder, pageSize, page);
        scope.check();
        // Bodies already loaded survive the refresh; the open message then gets the refreshed
        // copy, or is closed if it is no longer on the page.
        messages = keepLoadedBodies(loaded);
        if (openMessage)
            openMessage = stillOpen(openMessage, messages);
        scheduleBackgroundFolderRefresh();
    };
    QCoro::Task<bool> running = runControllerAction(*this, std::move(action), std::move(request));
    co_await std::move(running);
}

// Shows a fresh page first and then starts the server's full synchronization without waiting for
// it.
QCoro::Task<> MailboxState::refreshAllMail() {
    if (!controller().signedIn || mailboxLoading)
        co_return;
    QPointer<MailboxState> self(this);
    co_await refreshMailbox();
    if (self && controller().signedIn && !controller().sessionToken.isEmpty())
        startDetached(fullMailboxSync(), QStringLiteral("Full mailbox sync"));
}

QCoro::Task<> MailboxState::fullMailboxSync() {
    if (fullSyncRunning || controller().sessionToken.isEmpty())
        co_return;
    const qint64 now = AppClock::instance().now().toMSecsSinceEpoch();
    // Starts within 999 ms of the last one are ignored; one that comes 1000 ms later goes through.
    // The time is taken at the start, so a failed run counts as well.
    if (now - lastFullSyncStartMs <= 999)
        co_return;
    lastFullSyncStartMs = now;
    if (controller().errorText) {
        controller().errorText.reset();
        controller().notify();
    }
    // Has a busy flag of its own: with mailboxLoading set, both refreshes in the request below
    // would return without doing anything.
    ControllerAction<MailboxState> action{
        .busy = &MailboxState::fullSyncRunning,
        .failureText = QStringLiteral("메일함 동기화를 완료하지 못했습니다."),
        .logPhrase = QStringLiteral("Full mailbox sync"),
        .announce = Announce::end,
        .setsStatus = false,
    };
    // The order matters: the counts and the page are read only after the server has finished its
    // synchronization request. The page is refreshed with `force`, so any kind of folder is
    // covered.
    auto request = [this](const ActionScope& scope) -> QCoro::Task<> {
        QCoro::Task<Json> sync = controller().apiClient->requestMailboxSyncAll(scope.token());
        co_await std::move(sync);
        scope.check();
        co_await refreshFolderStatus();
        scope.check();
        co_await refreshCurrentFolderSilently(true);
    };
    QCoro::Task<bool> running = runControllerAction(*this, std::move(action), std::move(request));
    co_await std::move(running);
}

// On becoming active it restarts the timer and also refreshes at once, because the first tick is a
// minute away. Any other application state stops the timer.
void MailboxState::onLifecycleChange(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        startStatusTimer();
        startDetached(refreshFolderStatus(true), QStringLiteral("Mailbox folder status refresh"));
        startDetached(controller().state<AccountState>().refreshAccountAfterResume(),
                      QStringLiteral("Account refresh after resume"));
        startDetached(controller().state<AccountState>().loadDnsSetupRequest(),
                      QStringLiteral("DNS setup request load"));
        return;
    }
    stopStatusTimer();
}

void MailboxState::startStatusTimer() {
    // Replaces the timer that was there, so becoming active twice in a row does not leave two of
    // them ticking.
    statusTimer = std::make_unique<AppTimer>();
    statusTimer->setInterval(std::chrono::seconds(60));
    connect(statusTimer.get(), &AppTimer::timeout, this, [this] {
        startDetached(refreshFolderStatus(), QStringLiteral("Mailbox folder status refresh"));
    });
    statusTimer->start();
}

void MailboxState::stopStatusTimer() {
    statusTimer.reset();
}

// First load after sign-in: the folders, then a page of the preferred one. Without any folder it
// ends with an empty list and no error.
QCoro::Task<> MailboxState::loadInitialMailbox() {
    QPointer<MailboxState> self(this);
    mailboxLoading = true;
    notify();
    try {
        QList<MailFolder> listed = co_await controller().mailSession->listFolders();
        if (!self)
            co_return;
        folders = listed;
        currentFolder = initialFolder(folders);
        if (currentFolder) {
            QList<MailListItem> first = co_await loadMessagePage(*currentFolder, pageSize, page);
            if (!self)
                co_return;
            messages = first;
        }
    } catch (...) {
        if (self)
            mailboxLoading = false;
        // Passed on after the flag is cleared, so that the action in refreshMailbox can report the
        // failure.
        throw;
    }
    openMessage.reset();
    scheduleBackgroundFolderRefresh();
    mailboxLoading = false;
}

// Brings the user from a notification to its message: the inbox's first page is loaded and the
// message with the payload's uid is opened. Without a usable session the payload is kept in
// pendingNotificationTarget and nothing else changes.
QCoro::Task<> MailboxState::openFromNotification(MailNotificationPayload payload) {
    QPointer<MailboxState> self(this);
    AppController& app = controller();
    if (!app.signedIn || app.sessionToken.isEmpty() || !app.mailSession) {
        // The target waits for the next sign-in.
        pendingNotificationTarget = payload;
        co_return;
    }
    // A payload for another address is ignored, compared without regard to case. One without an
    // address is taken to be meant for this account.
    if (!payload.mailbox.isEmpty() &&
        payload.mailbox.toLower() != app.mailSession->address().toLower())
        co_return;
    ++navigationGeneration;
    closeMessage();
    searchQuery.clear();
    searchTimer.reset();
    serverSearchResults.reset();
    selectedIds.clear();
    page = 1;
    mailboxLoading = true;
    notify();
    try {
        const auto inboxOf = [](const QList<MailFolder>& list) -> std::optional<MailFolder> {
            for (const MailFolder& folder : list) {
                if (folder.kind == MailFolderKind::inbox)
                    return folder;
            }
            return std::nullopt;
        };
        std::optional<MailFolder> inbox = inboxOf(folders);
        // The folders already known are used if they hold an inbox; only otherwise are they listed
        // anew.
        if (!inbox) {
            QList<MailFolder> listed = co_await app.mailSession->listFolders();
            if (!self)
                co_return;
            folders = listed;
            inbox = inboxOf(folders);
        }
        // Caught by the handler below, so a missing inbox leads to the same error text as a failed
        // load.
        if (!inbox)
            throw std::runtime_error("the account has no inbox");
        currentFolder = inbox;
        QList<MailListItem> first = co_await loadMessagePage(*inbox, pageSize, 1);
        if (!self)
            co_return;
        messages = first;
        const auto target =
            std::find_if(messages.begin(), messages.end(),
                         [&](const MailListItem& item) { return item.id == payload.remoteUid; });
        // Only the first page is searched. If the message is not on it, the user ends up in the
        // inbox with nothing open.
        if (target != messages.end()) {
            const MailListItem found = *target;
            co_await openMessageBody(found);
            if (!self)
                co_return;
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qWarning().noquote() << "Push mail navigation failed: " << error.what();
        app.errorText =
            QStringLiteral("새 메일을 불러오지 못했습니다. 받은메일함을 새로고침해주세요.");
    }
    mailboxLoading = false;
    notify();
    app.notify();
}

// True means that permission was given and the incoming mail listener was started. `report`
// decides what a refusal does: with it the setting is switched off, stored and explained to the
// user; without it the setting stays as it was.
QCoro::Task<bool> MailboxState::enableNewMailNotifications(bool report) {
    QPointer<MailboxState> self(this);
    NotificationState& notification = controller().state<NotificationState>();
    if (!notification.notificationsEnabled || controller().sessionToken.isEmpty())
        co_return false;
    const PushNotificationPermission permission =
        co_await notification.notifier->requestPermission();
    if (!self)
        co_return false;
    notification.notificationPermission = permission;
    // A provisional permission counts as consent too.
    if (permission == PushNotificationPermission::authorized ||
        permission == PushNotificationPermission::provisional) {
        co_await startIncomingMailForwarding();
        if (!self)
            co_return false;
        notification.notify();
        co_return true;
    }
    if (report) {
        notification.notificationsEnabled = false;
        AppPreferences().writeBool(QString::fromLatin1(kPushNotificationsEnabledKey), false);
        controller().errorText =
            permission == PushNotificationPermission::denied
                ? QStringLiteral(
                      "기기 알림 권한이 꺼져 있습니다. 기기 설정에서 알림을 허용해주세요.")
                : QStringLiteral("푸시 알림을 활성화하지 못했습니다. 잠시 후 다시 시도해주세요.");
        controller().notify();
    }
    notification.notify();
    co_return false;
}

QCoro::Task<> MailboxState::startIncomingMailForwarding() {
    // Ends an earlier connection first, because a second call would otherwise leave two and handle
    // each new message twice.
    QObject::disconnect(incomingMailSubscription);
    MailSessionService* session = controller().mailSession.get();
    if (!session)
        co_return;
    // Connected before the listener starts, so that a message reported during the start is not
    // missed.
    incomingMailSubscription =
        connect(session, &MailSessionService::incomingMail, this, [this](const MailListItem& item) {
            // Qt does not support exceptions leaving a slot, so one is caught and logged here.
            try {
                onNewMail(item);
            } catch (const std::exception& error) {
                qWarning().noquote() << "Windows incoming mail handling failed: " << error.what();
            }
        });
    co_await session->startIncomingMailListener();
}

void MailboxState::stopMailWatch() {
    // Disconnected before the listener is asked to stop, since stopping runs on its own and mail
    // could still be reported meanwhile.
    QObject::disconnect(incomingMailSubscription);
    if (controller().mailSession)
        startDetached(controller().mailSession->stopIncomingMailListener(),
                      QStringLiteral("Incoming mail listener stop"));
}

// Shows a notification if wanted and then refreshes the list. When signed out or with
// notifications off it does neither.
void MailboxState::onNewMail(const MailListItem& item) {
    const NotificationState& notification = controller().state<NotificationState>();
    if (!controller().signedIn || !notification.notificationsEnabled)
        return;
    MailNotificationPayload payload;
    payload.mailbox =
        controller().mailSession ? controller().mailSession->address().toLower() : QString();
    payload.remoteUid = item.id;
    // A sender name that is empty or only spaces gives way to the address, so the notification
    // does not lack a sender.
    const QString senderText =
        item.senderName.trimmed().isEmpty() ? item.senderAddress : item.senderName;
    // The focus test is a callable that may not be set, and it is checked before the call. Without
    // one the window counts as unfocused and the notification is shown.
    const bool focused = notification.mainWindowFocused && notification.mainWindowFocused();
    // With the window in focus the notification appears only if the user's setting asks for it;
    // the refresh below runs either way.
    if (!focused || notification.notifyWhileAppActive)
        startDetached(notification.notifier->showNewMail(
                          item.senderAddress, notification.notificationSound,
                          notification.notificationPreview, senderText, item.subject, payload),
                      QStringLiteral("New mail notification"));
    startDetached(refreshForNotification(payload), QStringLiteral("Notification refresh"));
}

QCoro::Task<> MailboxState::refreshForNotification(MailNotificationPayload payload) {
    AppController& app = controller();
    if (!app.signedIn || app.sessionToken.isEmpty())
        co_return;
    const QString address = app.mailSession ? app.mailSession->address().toLower() : QString();
    if (!payload.mailbox.isEmpty() && payload.mailbox.toLower() != address)
        co_return;
    // Called without `force`, so the page is fetched again only when the inbox or all mail is
    // shown.
    co_await refreshCurrentFolderSilently();
}

} // namespace brindle
