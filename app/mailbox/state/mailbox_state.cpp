#include "mailbox/state/mailbox_state.h"

#include <QHash>
#include <QPointer>

#include "core/app_controller.h"
#include "mailbox/session/mail_session_service.h"

namespace brindle {

namespace {

// The all-mail folder, else the inbox, else the first folder.
std::optional<MailFolder> initialFolder(const QList<MailFolder>& folders) {
    for (const MailFolderKind kind : {MailFolderKind::all, MailFolderKind::inbox}) {
        for (const MailFolder& folder : folders) {
            if (folder.kind == kind)
                return folder;
        }
    }
    if (folders.isEmpty())
        return std::nullopt;
    return folders.first();
}

} // namespace

MailboxState::MailboxState(AppController& controller)
    : AreaState(controller) {}

MailboxState::~MailboxState() = default;

void MailboxState::dispose() {
    searchTimer.reset();
    AreaState::dispose();
}

QList<MailListItem> MailboxState::keepLoadedBodies(const QList<MailListItem>& newItems) const {
    QHash<QString, const MailListItem*> loaded;
    for (const MailListItem& item : messages) {
        if (item.bodyLoaded)
            loaded.insert(item.id, &item);
    }
    QList<MailListItem> result;
    result.reserve(newItems.size());
    for (const MailListItem& item : newItems) {
        const MailListItem* kept = loaded.value(item.id);
        result.append(kept ? *kept : item);
    }
    return result;
}

void MailboxState::applyFetchedFolderCount(const MailFolder& folder) {
    const MailSessionService* session = controller().mailSession.get();
    const int count = session ? session->selectedMessageCount() : 0;
    reportedFolderTotal = count;
    for (MailFolder& own : folders) {
        if (own.key == folder.key)
            own = own.withCounts(count, own.unreadCount);
    }
    if (currentFolder && currentFolder->key == folder.key)
        currentFolder = currentFolder->withCounts(count, currentFolder->unreadCount);
}

void MailboxState::replaceMessage(const MailListItem& item) {
    for (MailListItem& own : messages) {
        if (own.id == item.id)
            own = item;
    }
}

QList<MailListItem> MailboxState::withoutMovesInFlight(const QList<MailListItem>& items) const {
    QList<MailListItem> kept;
    for (const MailListItem& item : items) {
        if (!inFlightMessageIds.contains(item.id))
            kept.append(item);
    }
    return kept;
}

QCoro::Task<> MailboxState::loadInitialMailbox() {
    // The least form: the folders and the first page, no previews or reconciliation.
    QPointer<MailboxState> self(this);
    MailSessionService* session = controller().mailSession.get();
    if (!session)
        co_return;
    QList<MailFolder> listed = co_await session->listFolders();
    if (!self)
        co_return;
    folders = listed;
    currentFolder = initialFolder(folders);
    if (currentFolder) {
        QList<MailListItem> page = co_await session->fetchMessagePage(*currentFolder, pageSize, 1);
        if (!self)
            co_return;
        messages = page;
    }
    notify();
}

QCoro::Task<> MailboxState::reloadCurrentPage() {
    // The least form: the page as the server has it now.
    QPointer<MailboxState> self(this);
    MailSessionService* session = controller().mailSession.get();
    if (!session || !currentFolder)
        co_return;
    const MailFolder folder = *currentFolder;
    QList<MailListItem> reloaded = co_await session->fetchMessagePage(folder, pageSize, page);
    if (!self)
        co_return;
    messages = reloaded;
    notify();
}

QCoro::Task<> MailboxState::openFromNotification(MailNotificationPayload payload) {
    // The least form: the target waits for the next sign-in.
    if (!controller().signedIn)
        pendingNotificationTarget = payload;
    co_return;
}

QCoro::Task<bool> MailboxState::enableNewMailNotifications(bool) {
    co_return false;
}

void MailboxState::stopMailWatch() {}

} // namespace brindle
