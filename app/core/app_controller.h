#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "account/mail_signature_info.h"
#include "api/api_client.h"
#include "api/auth_api.h"
#include "base/app_enums.h"
#include "base/json.h"
#include "base/protected_storage.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/model/mail_list_item.h"
#include "mailbox/model/mail_move_undo_snapshot.h"
#include "mailbox/session/mail_session_service.h"
#include "notify/mail_notification_payload.h"

class QWidget;

namespace brindle {

class NewMailNotifier;

// The app-wide state holder: it owns the services, the account and the mailbox
// state, and announces every change with changed(). Views look it up from the view
// tree (AppController::of), update from it and call its actions. Fields are public
// and grouped by area; each area implements its actions in a source file of its own.
class AppController : public QObject {
    Q_OBJECT

public:
    using Json = brindle::Json;
    // Awaited by the restore before it ends; lets a caller hold the loading view.
    using RestoreGate = std::function<QCoro::Task<>()>;

    AppController();
    ~AppController() override;

    // The controller of the app root above `view`, or none.
    static AppController* of(const QWidget* view);

    // --- services ---
    std::unique_ptr<ProtectedStorage> protectedStorage;
    std::unique_ptr<AuthApi> authApi;
    NewMailNotifier* notifier = nullptr; // shared with start-up; not disposed here
    std::unique_ptr<ApiClient> apiClient;
    // Replaced by a new one when a sign-in fails.
    std::unique_ptr<MailSessionService> mailSession;

    // --- session and busy flags ---
    bool initialising = true;
    bool signingIn = false;
    bool signedIn = false;
    bool mailboxLoading = false;
    bool messageBodyLoading = false;
    bool sendingMail = false;
    bool settingsBusy = false;
    bool signatureBusy = false;
    bool notificationSwitchBusy = false;

    // --- account and preferences ---
    bool rememberAccount = true;
    QString accountAddress;
    QString sessionToken;
    QString displayName;
    QString language = QStringLiteral("ko");
    std::optional<Json> accountOverview;
    MailSignatureInfo signature;

    // --- notifications ---
    bool notificationsEnabled = true;
    bool notificationSound = true;
    bool notifyWhileActive = true;
    MailNotificationPreviewMode notificationPreview = MailNotificationPreviewMode::senderAndSubject;
    PushNotificationPermission notificationPermission = PushNotificationPermission::unavailable;

    // --- console: scheduled sends and DNS setup ---
    std::optional<Json> autoSendOverview;
    std::optional<Json> dnsSetupRequest;
    bool autoSendLoading = false;
    bool dnsSetupLoading = false;

    // --- status texts shown by the notice toast ---
    std::optional<QString> errorText;
    std::optional<QString> noticeText;

    // --- mailbox ---
    QString searchQuery;
    MailSortOrder sortOrder = MailSortOrder::latest;
    int pageSize = 50;
    int page = 1;
    std::optional<int> reportedFolderTotal;
    std::optional<qint64> quotaBytes;
    std::optional<qint64> quotaUsedBytes;
    std::optional<int> quotaUsagePercent;
    bool quotaUnlimited = false;
    int sendDone = 0;
    int sendTotal = 0;
    int navigationGeneration = 0;
    std::optional<MailFolder> currentFolder;
    std::optional<MailListItem> openMessage;
    QList<MailFolder> folders;
    QList<MailListItem> messages;
    std::optional<QList<MailListItem>> serverSearchResults;
    QSet<QString> selectedIds;
    std::unique_ptr<QTimer> searchTimer;
    QMetaObject::Connection incomingMailSubscription;
    std::optional<MailNotificationPayload> pendingNotificationTarget;
    bool customFoldersExpanded = true;
    std::optional<QString> folderBeingDeleted;
    bool silentRefreshRunning = false;
    bool folderStatusRefreshRunning = false;
    bool fullSyncRunning = false;
    qint64 lastFullSyncStartMs = 0;
    int listRevision = 0;
    QSet<QString> inFlightMessageIds;
    QSet<qint64> undoneMoveJobIds;
    std::optional<MailMoveUndoSnapshot> lastMoveUndo;
    bool undoRunning = false;

    // Raised by sign-out, by dispose and by each scheduled background folder refresh;
    // work started under an older value drops its result.
    int sessionGeneration = 0;

    // --- core ---
    // Creates the services; the start values are those above.
    void initDefaults();
    // Raises the session generation, stops timers, subscriptions and the listener,
    // closes the HTTP clients and releases the listeners. Saves nothing.
    void dispose();
    void notify();

    // The part of the address after its at sign; empty when it holds none.
    QString accountDomain() const;
    // The overview's `setup` when it is an object.
    std::optional<Json> setupInfo() const;
    // An overview is held and its `canManageBilling` is exactly true.
    bool hasManagementRight() const;

    // --- account overview and signature ---
    // Keeps the overview whole, then takes the display name (also as the sender name)
    // and a known display language from it. Throws std::invalid_argument, after keeping
    // the overview, when either holds anything but text. Does not notify.
    void applyProfile(const Json& overview);
    // Takes the reply's `signature` when it is an object; else keeps the one held.
    // Does not notify.
    void applySignature(const Json& reply);
    // Reads the overview and then the signature. A 401 shows the expiry text even when
    // silent (the user stays signed in); another web API failure shows its text unless
    // silent; any other failure passes on after the busy flag is cleared.
    QCoro::Task<> refreshAccount(bool silent = false);
    // Reads the signature; web API failures are ignored. Does not notify.
    QCoro::Task<> refreshSignature();

    // --- mailbox: helpers on fetched pages ---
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

    // --- sign-in and sign-out ---
    // Restores the saved account; ends the initialising state whatever happens.
    QCoro::Task<> restoreSession(RestoreGate gate = {});

signals:
    void changed();

private:
    bool m_disposed = false;
};

// Creates the controller with its defaults and starts restoring the saved account
// without waiting for it.
std::unique_ptr<AppController> createAppController(AppController::RestoreGate gate = {});

} // namespace brindle
