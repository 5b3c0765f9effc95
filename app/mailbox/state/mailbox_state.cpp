// The mailbox helpers of AppController that work on fetched pages.
#include "core/app_controller.h"

namespace brindle {

QList<MailListItem> AppController::keepLoadedBodies(const QList<MailListItem>& newItems) const {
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

void AppController::applyFetchedFolderCount(const MailFolder& folder) {
    const int count = mailSession ? mailSession->selectedMessageCount() : 0;
    reportedFolderTotal = count;
    for (MailFolder& own : folders) {
        if (own.key == folder.key)
            own = own.withCounts(count, own.unreadCount);
    }
    if (currentFolder && currentFolder->key == folder.key)
        currentFolder = currentFolder->withCounts(count, currentFolder->unreadCount);
}

void AppController::replaceMessage(const MailListItem& item) {
    for (MailListItem& own : messages) {
        if (own.id == item.id)
            own = item;
    }
}

QList<MailListItem> AppController::withoutMovesInFlight(const QList<MailListItem>& items) const {
    QList<MailListItem> kept;
    for (const MailListItem& item : items) {
        if (!inFlightMessageIds.contains(item.id))
            kept.append(item);
    }
    return kept;
}

} // namespace brindle
