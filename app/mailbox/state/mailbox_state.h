#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include "base/app_clock.h"
#include "base/app_enums.h"
#include "base/json.h"
#include "core/area_state.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/model/mail_folder_status.h"
#include "mailbox/model/mail_list_item.h"
#include "mailbox/model/mail_move_undo_snapshot.h"
#include "notify/mail_notification_payload.h"

namespace brindle {

// The mail home's state: the folders, the current folder and its loaded page, paging
// and order, the search, the moves in flight, and the helpers on fetched pages.
class MailboxState : public AreaState {
    Q_OBJECT

public:
    explicit MailboxState(AppController& controller);
    ~MailboxState() override;

    QString searchQuery;
    MailSortOrder sortOrder = MailSortOrder::latest;
    int pageSize = 50;
    int page = 1;
    std::optional<int> reportedFolderTotal;
    std::optional<qint64> quotaBytes;
    std::optional<qint64> quotaUsedBytes;
    std::optional<qint64> quotaUsagePercent;
    bool quotaUnlimited = false;
    std::optional<MailFolder> currentFolder;
    std::optional<MailListItem> openMessage;
    // Raised each time a clicked notification opens a message: the home then leaves the
    // panel that would hide it.
    int navigationGeneration = 0;
    QList<MailFolder> folders;
    QList<MailListItem> messages;
    std::optional<QList<MailListItem>> serverSearchResults;
    QSet<QString> selectedIds;
    // The pending server search, 350 ms after the last keystroke.
    std::unique_ptr<AppTimer> searchTimer;
    bool mailboxLoading = false;
    bool undoRunning = false;
    // Set while any body load runs; overlapping loads are counted.
    bool messageBodyLoading = false;
    bool customFoldersExpanded = true;
    std::optional<QString> folderBeingDeleted;
    bool silentRefreshRunning = false;
    bool folderStatusRefreshRunning = false;
    bool fullSyncRunning = false;
    qint64 lastFullSyncStartMs = 0;
    // Runs every 60 s while the app is resumed and the mail home is shown.
    std::unique_ptr<AppTimer> statusTimer;
    // Raised whenever the set of messages with a move in flight changes; list and
    // status results requested under an older value are retried or dropped.
    int listRevision = 0;
    QSet<QString> inFlightMessageIds;
    // Jobs whose undo started: their pollers stop without a word.
    QSet<qint64> undoneMoveJobIds;
    std::optional<MailMoveUndoSnapshot> lastMoveUndo;

    // --- folders, counts and quota ---
    // The quota fields of the summary's data; none clears them.
    void applyMailboxQuota(const Json& data);
    // Each folder takes the counts of its status (by status key, else by name).
    void applyFolderStatuses(const QList<MailFolderStatus>& statuses);
    // Moves the unread count of every folder that shares the current folder's status key.
    void adjustUnreadCount(int delta);
    // The mail server's system folders with the web API's counts, then the web API's own
    // folders (with the server's counts and mailbox where one matches by name), then the
    // server's folders that the web API does not list.
    static QList<MailFolder> mergeFolderLists(const QList<MailFolder>& serverFolders,
                                              const QList<MailFolderStatus>& statuses);
    // The summary's statuses; applies its quota on the way.
    QCoro::Task<QList<MailFolderStatus>> loadFolderStatuses();
    // The merged list after creating on each side the user's folders the other lacks;
    // the mail server's list alone when the web API fails.
    QCoro::Task<QList<MailFolder>> synchronizeFolders();
    // Reconciles the folders 2 s later; a newer schedule or a sign-out supersedes it.
    void scheduleBackgroundFolderRefresh();

    // --- paging ---
    // One page of the folder from the mail server with the web API's previews; repeated
    // (at most twice) when a move started or ended meanwhile.
    QCoro::Task<QList<MailListItem>> loadMessagePage(MailFolder folder, int size, int number,
                                                     int attempt = 0);
    // The items with the web API's snippets of the same page as their previews.
    QCoro::Task<QList<MailListItem>> applyServerPreviews(QList<MailListItem> items, int size,
                                                         MailFolder folder, int number);
    // Shows the folder's first page; nothing when it is shown with messages already.
    QCoro::Task<> selectFolder(MailFolder folder);
    // The current page again, one page back when it came back empty. Passes failures on
    // and does not announce.
    QCoro::Task<> reloadCurrentPage();
    void setSortOrder(MailSortOrder order);
    // Sizes other than 10, 50 and 100 are ignored.
    QCoro::Task<> setPageSize(int size);
    QCoro::Task<> goToPage(int number);
    // The server's search results or the loaded page filtered by the search text, in the
    // chosen order.
    QList<MailListItem> visibleMessages() const;
    int pageCount() const;
    bool hasNextPage() const;

    // --- what the list shows ---
    // The current folder's unread count; without a folder, the loaded list's.
    int currentFolderUnreadCount() const;
    int loadedUnreadCount() const;
    // The reported total, else the current folder's count; without a folder, the number
    // of loaded messages.
    int currentFolderTotalCount() const;
    bool allVisibleSelected() const;
    std::optional<MailListItem> singleSelectedMessage() const;
    void toggleSelection(const QString& id);
    // Notifies only when something was selected.
    void clearSelection();
    // Clears the visible ids when all of them are selected, else selects them all; ids
    // selected elsewhere stay.
    void toggleSelectAllVisible(const QSet<QString>& visibleIds);

    // --- moves ---
    struct MoveOptions {
        // One message; none moves the selection.
        std::optional<MailListItem> message;
        bool stay = true;
        bool continueMove = false;
        bool moveExistingMessages = false;
        bool releaseSpam = false;
    };
    // Moves the messages at once in the list, then through the service's move job (the
    // mail server directly without a web session); true when the move was accepted.
    QCoro::Task<bool> moveMessages(MailFolder target, MoveOptions options);
    QCoro::Task<bool> moveMessages(MailFolder target) { return moveMessages(target, {}); }
    QList<MailListItem> selectedMessages() const;
    void markMessagesPending(const QSet<QString>& ids);
    void releasePendingMessages(const QSet<QString>& ids);
    void adjustFolderCountsAfterMove(const MailFolder& source, const MailFolder& target,
                                     const QList<MailListItem>& moved, bool permanent);
    QCoro::Task<> pollMoveJob(qint64 jobId, QSet<QString> ids, bool permanent, QString sourceKey,
                              QString targetName);
    QCoro::Task<> undoLastMove();
    // Fails with an AppError when a job failed or they outlast their polls.
    QCoro::Task<> waitForMoveJobs(QList<qint64> jobIds);
    // The toast closed: its undo is no longer offered.
    void clearUndoOffer();
    std::optional<MailFolder> spamFolder() const;
    std::optional<MailFolder> trashFolder() const;
    QCoro::Task<> moveSelectionToSpam();
    QCoro::Task<> moveSelectionToInbox();
    QCoro::Task<> moveSelectionToTrash();
    QCoro::Task<> moveOpenMessageToTrash();

    // --- marks and folders ---
    // Shows the message and loads its body (marking it seen on the server).
    QCoro::Task<> openMessageBody(MailListItem message);
    void closeMessage();
    // The draft with its body for the compose form; none while a body loads or when the
    // load fails (the error text says so).
    QCoro::Task<std::optional<MailListItem>> loadDraft(MailListItem message);
    // Flip the mark at once and put it back when the server refuses.
    QCoro::Task<> toggleFlagged(MailListItem message);
    QCoro::Task<> toggleRead(MailListItem message);
    // True when added; else the error text says why.
    QCoro::Task<bool> addFolder(QString name);
    QCoro::Task<bool> deleteFolder(MailFolder folder);
    void toggleCustomFoldersExpanded();

    // --- search ---
    // The text as typed; the server search follows once typing pauses.
    void setSearchQuery(QString text);
    QCoro::Task<> runServerSearch(QString query);

    // --- refreshes ---
    // The web API's counts of every folder; reloads the page when the service says the
    // current folder changed. Never fails.
    QCoro::Task<> refreshFolderStatus(bool force = false, bool reloadOnChange = true);
    // The current page again from the mail server, without a busy state; without force
    // only in the inbox and all mail. Never fails.
    QCoro::Task<> refreshCurrentFolderSilently(bool force = false);
    // The user's refresh: the page again with the busy state and a notice.
    QCoro::Task<> refreshMailbox();
    // The refresh button: the user's refresh, then the service re-reads the mailbox.
    QCoro::Task<> refreshAllMail();
    QCoro::Task<> fullMailboxSync();
    // The application's lifecycle as the mail home sees it while shown: a resume restarts
    // the status timer, forces a status refresh and starts the account's refreshes and
    // the DNS-setup load without waiting; a pause stops the timer.
    void onLifecycleChange(Qt::ApplicationState state);
    void startStatusTimer();
    void stopStatusTimer();

    // The new page, each item whose message the list holds with its body loaded
    // replaced by that one (a shown body and its marks survive a refresh).
    QList<MailListItem> keepLoadedBodies(const QList<MailListItem>& newItems) const;
    // The session's count of the folder it fetched a page of becomes that folder's
    // message count, in the folder list, the current folder and the reported total.
    void storeFolderCount(const MailFolder& folder);
    // Replaces the message with the same id in the list.
    void replaceMessage(const MailListItem& item);
    // The items without those whose move is in flight.
    QList<MailListItem> withoutMovesInFlight(const QList<MailListItem>& items) const;

    // A clicked notification that arrived before sign-in.
    std::optional<MailNotificationPayload> pendingNotificationTarget;

    // After sign-in: the folder list, the current folder and its first page. Fails with
    // the mail server's failure.
    QCoro::Task<> loadInitialMailbox();
    // Opens the message a clicked notification names; held as the pending target while
    // nobody is signed in.
    QCoro::Task<> openFromNotification(MailNotificationPayload payload);
    // Asks for the notification permission and, when it is given, forwards incoming
    // mail; with `report`, a refusal turns notifications off and says why.
    QCoro::Task<bool> enableNewMailNotifications(bool report = false);
    // Stops the incoming-mail subscription and the listening connection.
    void stopMailWatch();
    // Subscribes anew to the session's new mail, then starts its listener.
    QCoro::Task<> startIncomingMailForwarding();
    // One message that arrived in the inbox: a notification unless the window is in front
    // (and notifications there are off), then a quiet refresh.
    void onNewMail(const MailListItem& item);
    // The current folder again, quietly, when the payload is this account's.
    QCoro::Task<> refreshForNotification(MailNotificationPayload payload);
    QMetaObject::Connection incomingMailSubscription;

private:
    void endBodyLoad();
    // The item in the list, and as the open message when it is the one open.
    void showMessageAs(const MailListItem& item);
    int m_bodyLoads = 0;

public:
    // Stops the search timer.
    void dispose() override;
};

} // namespace brindle
