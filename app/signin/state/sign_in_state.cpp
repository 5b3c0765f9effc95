#include "signin/state/sign_in_state.h"

#include <exception>

#include <QDebug>
#include <QPointer>

#include "account/account_state.h"
#include "api/api_client.h"
#include "api/auth_api.h"
#include "base/app_enums.h"
#include "base/app_preferences.h"
#include "base/detached_task.h"
#include "base/protected_storage.h"
#include "core/app_controller.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "notify/notification_state.h"

namespace brindle {

namespace keys = accountStoreKeys;

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

QString describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// One step of the sign-out or of a failed sign-in's clean-up: a failure is logged and
// the next step runs.
QCoro::Task<> guarded(QCoro::Task<> step, QString phrase) {
    try {
        co_await std::move(step);
    } catch (...) {
        qWarning().noquote() << phrase + QStringLiteral(" failed: ") +
                                    describe(std::current_exception());
    }
}

// Deletes the saved password and then the token; a failure of one does not keep the
// other.
QCoro::Task<> forgetSavedSecrets(const ProtectedStorage& storage) {
    auto removePassword = guarded(storage.remove(key(keys::kAccountPassword)),
                                  QStringLiteral("Saved password delete"));
    co_await std::move(removePassword);
    auto removeToken =
        guarded(storage.remove(key(keys::kSessionToken)), QStringLiteral("Saved token delete"));
    co_await std::move(removeToken);
}

// Runs alongside the rest of the sign-in; a refusal is not reported.
QCoro::Task<> enableNotificationsQuietly(MailboxState& mailbox) {
    auto enable = mailbox.enableNewMailNotifications(false);
    co_await std::move(enable);
}

} // namespace

SignInState::SignInState(AppController& controller)
    : AreaState(controller) {}

QString SignInState::genericFailureMessage() {
    return QStringLiteral("로그인 중 오류가 발생했습니다. 잠시 후 다시 시도해주세요.");
}

QString SignInState::mailboxLoadFailureMessage() {
    return QStringLiteral(
        "로그인했지만 메일함을 불러오지 못했습니다. 새로고침하여 다시 시도해주세요.");
}

QCoro::Task<> SignInState::restoreSession() {
    QPointer<SignInState> self(this);
    AppController& app = controller();
    AccountState& account = app.state<AccountState>();
    NotificationState& notification = app.state<NotificationState>();

    QString savedAddress;
    {
        const AppPreferences preferences;
        account.rememberAccount = preferences.readBool(key(keys::kRememberAccount), true);
        savedAddress = preferences.readText(key(keys::kAccountEmail));
        account.displayName = preferences.readText(key(keys::kSenderDisplayName));
        notification.notificationsEnabled =
            preferences.readBool(key(keys::kPushNotificationsEnabled), true);
        notification.notificationSound = preferences.readBool(key(keys::kNotificationSound), true);
        notification.notifyWhileAppActive =
            preferences.readBool(key(keys::kNotifyWhileAppActive), true);
        notification.notificationPreview = mailNotificationPreviewModeFromName(
            preferences.readText(key(keys::kNotificationPreview)));
    }
    account.accountAddress = savedAddress;
    account.notify();
    if (!account.rememberAccount || savedAddress.isEmpty())
        co_return;

    // A store that is locked or missing fails here and is logged by the caller as such;
    // the sign-in screen then shows with the address filled in.
    auto read = app.protectedStorage->read(key(keys::kAccountPassword));
    const std::optional<QString> password = co_await std::move(read);
    if (!self || !password || password->isEmpty())
        co_return;
    auto signedIn = signIn(savedAddress, *password, true, true);
    co_await std::move(signedIn);
}

QCoro::Task<bool> SignInState::signIn(QString typedAddress, QString password, bool remember,
                                      bool silent) {
    if (signingIn)
        co_return false;
    QPointer<SignInState> self(this);
    AppController& app = controller();
    signingIn = true;
    const bool hadError = app.errorText.has_value();
    app.errorText.reset();
    if (!silent) {
        notify();
        if (hadError)
            app.notify();
    }

    AccountState& account = app.state<AccountState>();
    MailboxState& mailbox = app.state<MailboxState>();
    bool wroteSecrets = false;
    std::exception_ptr failure;
    try {
        const QString address = typedAddress.trimmed().toLower();
        auto verify = app.authApi->verifyAppLogin(address, password);
        const AppLoginSession session = co_await std::move(verify);
        if (!self)
            co_return false;
        app.sessionToken = session.token;

        auto connect = app.mailSession->connectAccount(address, password);
        co_await std::move(connect);
        if (!self)
            co_return false;
        app.mailSession->setSenderName(account.displayName);

        account.accountAddress = address;
        account.rememberAccount = remember;
        app.signedIn = true;
        {
            AppPreferences preferences;
            preferences.writeBool(key(keys::kRememberAccount), remember);
            preferences.writeText(key(keys::kAccountEmail), address);
        }
        if (remember) {
            wroteSecrets = true;
            auto writePassword = app.protectedStorage->write(key(keys::kAccountPassword), password);
            co_await std::move(writePassword);
            auto writeToken = app.protectedStorage->write(key(keys::kSessionToken), session.token);
            co_await std::move(writeToken);
        } else {
            auto removePassword = app.protectedStorage->remove(key(keys::kAccountPassword));
            co_await std::move(removePassword);
            auto removeToken = app.protectedStorage->remove(key(keys::kSessionToken));
            co_await std::move(removeToken);
        }
        if (!self)
            co_return false;

        startDetached(enableNotificationsQuietly(mailbox),
                      QStringLiteral("New mail notifications"));
        auto refresh = account.refreshAccount(true);
        co_await std::move(refresh);
        if (!self)
            co_return false;

        try {
            auto load = mailbox.loadInitialMailbox();
            co_await std::move(load);
        } catch (const std::exception& error) {
            qWarning().noquote() << QStringLiteral("Initial mailbox load failed: ") +
                                        QString::fromUtf8(error.what());
            if (self) {
                mailbox.folders.clear();
                mailbox.messages.clear();
                mailbox.currentFolder.reset();
                app.errorText = mailboxLoadFailureMessage();
            }
        }
        if (!self)
            co_return false;

        if (auto target = std::exchange(mailbox.pendingNotificationTarget, std::nullopt)) {
            auto open = mailbox.openFromNotification(*target);
            co_await std::move(open);
            if (!self)
                co_return false;
        }
        signingIn = false;
        notify();
        account.notify();
        mailbox.notify();
        app.notify();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;

    // Nothing of the attempt stays: the mail session, the web API session and the
    // secrets it saved go.
    std::exception_ptr recoveryFailure;
    try {
        auto disconnect = guarded(app.mailSession->disconnect(), QStringLiteral("Mail disconnect"));
        co_await std::move(disconnect);
        if (!self)
            co_return false;
        const QString token = std::exchange(app.sessionToken, QString());
        if (!token.isEmpty()) {
            auto logout = app.apiClient->logoutAppSession(token);
            co_await std::move(logout);
        }
        if (wroteSecrets) {
            auto forget = forgetSavedSecrets(*app.protectedStorage);
            co_await std::move(forget);
        }
    } catch (...) {
        recoveryFailure = std::current_exception();
    }
    if (!self)
        co_return false;
    app.mailSession = std::make_unique<MailSessionService>();
    app.signedIn = false;
    QString shown = genericFailureMessage();
    try {
        std::rethrow_exception(failure);
    } catch (const AuthError& error) {
        shown = error.message();
    } catch (const MailGatewayError& error) {
        shown = error.message();
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Sign-in failed: ") + describe(failure);
    }
    app.errorText = shown;
    signingIn = false;
    notify();
    app.notify();
    if (recoveryFailure)
        std::rethrow_exception(recoveryFailure);
    co_return false;
}

QCoro::Task<> SignInState::signOut() {
    QPointer<SignInState> self(this);
    AppController& app = controller();
    ++app.sessionGeneration;
    MailboxState& mailbox = app.state<MailboxState>();
    mailbox.stopMailWatch();

    const QString token = app.sessionToken;
    if (!token.isEmpty()) {
        auto logout = app.apiClient->logoutAppSession(token);
        co_await std::move(logout);
        if (!self)
            co_return;
    }
    auto disconnect = guarded(app.mailSession->disconnect(), QStringLiteral("Mail disconnect"));
    co_await std::move(disconnect);
    if (!self)
        co_return;
    auto forget = forgetSavedSecrets(*app.protectedStorage);
    co_await std::move(forget);
    if (!self)
        co_return;
    {
        AppPreferences preferences;
        preferences.writeBool(key(keys::kRememberAccount), false);
    }

    app.signedIn = false;
    app.sessionToken.clear();
    app.resetForSignOut();
    app.notify();
}

} // namespace brindle
