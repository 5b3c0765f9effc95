#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "base/app_enums.h"
#include "core/area_state.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/model/mail_list_item.h"
#include "notify/mail_notification_payload.h"

namespace brindle {

// The mail home's state: the folders, the current folder and its loaded page, paging
// and order, the search, the moves in flight, and the helpers on fetched pages.
class MailboxState : public AreaState {
    Q_OBJECT

public:
    explicit MailboxState(AppController& controller);
    ~MailboxState() override;

    MailSortOrder sortOrder = MailSortOrder::latest;
    int pageSize = 50;
    int page = 1;
    std::optional<int> reportedFolderTotal;
    std::optional<MailFolder> currentFolder;
    QList<MailFolder> folders;
    QList<MailListItem> messages;
    std::unique_ptr<QTimer> searchTimer;
    QSet<QString> inFlightMessageIds;

    // The new page, each item whose message the list holds with its body loaded
    // replaced by that one (a shown body and its marks survive a refresh).
    QList<MailListItem> keepLoadedBodies(const QList<MailListItem>& newItems) const;
    // The session's count of the folder it fetched a page of becomes that folder's
    // message count, in the folder list, the current folder and the reported total.
    void applyFetchedFolderCount(const MailFolder& folder);
    // Replaces the message with the same id in the list.
    void replaceMessage(const MailListItem& item);
    // The items without those whose move is in flight.
    QList<MailListItem> withoutMovesInFlight(const QList<MailListItem>& items) const;

    // A clicked notification that arrived before sign-in.
    std::optional<MailNotificationPayload> pendingNotificationTarget;

    // After sign-in: the folder list, the current folder and its first page. Fails with
    // the mail server's failure.
    QCoro::Task<> loadInitialMailbox();
    // Reloads the current folder's current page; nothing without a current folder.
    QCoro::Task<> reloadCurrentPage();
    // Opens the message a clicked notification names; held as the pending target while
    // nobody is signed in.
    QCoro::Task<> openFromNotification(MailNotificationPayload payload);
    // Asks for the notification permission and, when it is given, forwards incoming
    // mail; with `report`, a refusal turns notifications off and says why.
    QCoro::Task<bool> enableNewMailNotifications(bool report = false);
    // Stops the incoming-mail subscription and the listening connection.
    void stopMailWatch();

    // Stops the search timer.
    void dispose() override;
};

} // namespace brindle
