#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include "core/area_state.h"

namespace brindle {

// The keys under which the account is kept: plain settings in AppPreferences, the
// password and token of a remembered account in ProtectedStorage.
namespace accountStoreKeys {
inline constexpr char kRememberAccount[] = "remember_account";
inline constexpr char kAccountEmail[] = "account_email";
inline constexpr char kSenderDisplayName[] = "sender_display_name";
inline constexpr char kPushNotificationsEnabled[] = "push_notifications_enabled";
inline constexpr char kNotificationSound[] = "windows_notification_sound";
inline constexpr char kNotifyWhileAppActive[] = "windows_notify_while_app_active";
inline constexpr char kNotificationPreview[] = "mail_notification_preview";
inline constexpr char kAccountPassword[] = "account_password";
inline constexpr char kSessionToken[] = "app_session_token";
} // namespace accountStoreKeys

// Bringing the user in and out: the restore of a remembered account at start, the
// sign-in against the web API and then the mail server, and the sign-out.
class SignInState : public AreaState {
    Q_OBJECT

public:
    explicit SignInState(AppController& controller);

    // A sign-in runs (the restore's silent one too); a second is refused.
    bool signingIn = false;

    // Reads the saved settings and, for a remembered account with a saved password,
    // signs in silently. Fails with what failed; the caller ends the initialising state.
    QCoro::Task<> restoreSession();
    // True when signed in. A failure shows its text and leaves nothing of the attempt:
    // no web API session, no mail session, no saved secrets it wrote.
    QCoro::Task<bool> signIn(QString address, QString password, bool remember, bool silent = false);
    // Stops the session's work, logs out of the web API and forgets the saved password
    // and token, whatever fails on the way.
    QCoro::Task<> signOut();

    static QString genericFailureMessage();
    static QString mailboxLoadFailureMessage();
};

} // namespace brindle
