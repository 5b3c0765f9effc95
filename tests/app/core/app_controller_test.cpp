/*
 * Checks the controller's state after its defaults are set, the course of an action run through
 * runControllerAction, and what dispose ends. The action test brings its own small area state and
 * three requests: one succeeds, one throws an error that carries a message, and one throws an
 * unrelated exception. Its outcome is read from the busy flag, the error and notice texts on the
 * controller and the number of changed signals from the area state. Each test builds its own
 * controller, so none depends on what another left behind.
 */
#include <QSignalSpy>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "core/app_controller.h"
#include "core/app_controller_action.h"
#include "mailbox/state/mailbox_state.h"
#include "notify/notification_state.h"

using namespace brindle;

namespace {

// An area state with a settings action, as the console's will be.
struct SettingsState : AreaState {
    using AreaState::AreaState;
    bool settingsBusy = false;
};

// The text meant for the user travels in message, while what() yields just "server". Naming this
// type in ControllerAction lets its text reach errorText; an exception of another type gives
// failureText instead.
struct ServerError : std::runtime_error {
    explicit ServerError(const QString& text)
        : std::runtime_error("server")
        , message(text) {}
    QString message;
};

QCoro::Task<> succeed() {
    co_return;
}
// The co_return after the throw is never reached, but it makes this function a coroutine. The
// exception is therefore kept in the task and rethrown where the task is awaited, not at the call.
QCoro::Task<> failWithServerText() {
    throw ServerError(QStringLiteral("요청을 처리하지 못했습니다."));
    co_return;
}
QCoro::Task<> failUnexpectedly() {
    throw std::logic_error("boom");
    co_return;
}

const QString kFixedText = QStringLiteral("설정을 처리하지 못했습니다. 잠시 후 다시 시도해주세요.");

bool runSettingsAction(SettingsState& state, QCoro::Task<> (*request)(), bool silent = false) {
    ControllerAction<SettingsState, ServerError> action{
        .busy = &SettingsState::settingsBusy,
        .failureText = kFixedText,
        .logPhrase = QStringLiteral("Settings"),
        .notice = QStringLiteral("저장했습니다."),
        .announce = silent ? Announce::end : Announce::startAndEnd,
    };
    // waitFor comes back when the task has ended, so the locals action and request outlive the
    // coroutine and callers can check the state straight away.
    return QCoro::waitFor(runControllerAction(
        state, action, [request](const ActionScope&) -> QCoro::Task<> { return request(); }));
}

} // namespace

TEST(AppController, StartsWithItsDefaults) {
    AppController controller;
    controller.initDefaults();
    const AccountState& account = controller.state<AccountState>();
    const MailboxState& mailbox = controller.state<MailboxState>();
    const NotificationState& notifications = controller.state<NotificationState>();
    EXPECT_TRUE(controller.initialising);
    EXPECT_FALSE(controller.signedIn);
    EXPECT_TRUE(account.rememberAccount);
    EXPECT_EQ(account.language, QStringLiteral("ko"));
    EXPECT_EQ(mailbox.sortOrder, MailSortOrder::latest);
    EXPECT_EQ(mailbox.pageSize, 50);
    EXPECT_EQ(mailbox.page, 1);
    EXPECT_EQ(notifications.notificationPreview, MailNotificationPreviewMode::senderAndSubject);
    EXPECT_EQ(notifications.notificationPermission, PushNotificationPermission::unavailable);
    EXPECT_EQ(account.signature.imageWidth, 420);
    EXPECT_FALSE(account.signature.enabled);
    EXPECT_TRUE(controller.apiClient && controller.authApi && controller.mailSession &&
                controller.protectedStorage && notifications.notifier);
    EXPECT_EQ(&controller.state<AccountState>(), &account) << "one state per area";
}

TEST(AppController, ActionsFollowTheirShape) {
    AppController controller;
    SettingsState state(controller);
    QSignalSpy changes(&state, &SettingsState::changed);

    // No session: refused without a change.
    EXPECT_FALSE(runSettingsAction(state, succeed));
    EXPECT_EQ(changes.count(), 0);

    controller.sessionToken = QStringLiteral("token");
    // A busy flag set by hand plays the part of an action still running. The second action must be
    // refused without a signal and without clearing the earlier error.
    state.settingsBusy = true;
    controller.errorText = QStringLiteral("earlier");
    EXPECT_FALSE(runSettingsAction(state, succeed));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(controller.errorText, QStringLiteral("earlier"));
    state.settingsBusy = false;

    // The notifications field counts changed signals from the state: 2 for one at the start and
    // one at the end, 1 when only the end is announced.
    struct Case {
        QCoro::Task<> (*request)();
        bool silent;
        bool result;
        std::optional<QString> error;
        std::optional<QString> notice;
        int notifications;
    };
    const std::vector<Case> cases = {
        {succeed, false, true, std::nullopt, QStringLiteral("저장했습니다."), 2},
        {succeed, true, true, std::nullopt, QStringLiteral("저장했습니다."), 1},
        {failWithServerText, false, false, QStringLiteral("요청을 처리하지 못했습니다."),
         std::nullopt, 2},
        {failUnexpectedly, false, false, kFixedText, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        changes.clear();
        // Each case starts with an old error and no notice, so a success has to clear the error
        // and a failure has to replace it.
        controller.errorText = QStringLiteral("earlier");
        controller.noticeText.reset();
        EXPECT_EQ(runSettingsAction(state, c.request, c.silent), c.result);
        // The flag must be released after a throwing request too, or the next case would be
        // refused as busy.
        EXPECT_FALSE(state.settingsBusy);
        EXPECT_EQ(controller.errorText, c.error);
        EXPECT_EQ(controller.noticeText, c.notice);
        EXPECT_EQ(changes.count(), c.notifications);
    }
}

TEST(AppController, DisposeEndsTheSessionAndReleasesListeners) {
    AppController controller;
    controller.initDefaults();
    MailboxState& mailbox = controller.state<MailboxState>();
    mailbox.searchTimer = std::make_unique<AppTimer>();
    // The timer is still running when dispose is called, since its second has not passed; dispose
    // has to remove it.
    mailbox.searchTimer->start(std::chrono::seconds(1));
    int heard = 0;
    QObject::connect(&controller, &AppController::changed, [&] { ++heard; });
    QObject::connect(&mailbox, &MailboxState::changed, [&] { ++heard; });
    // Both listeners are connected before this call, so the final count of 0 also covers signals
    // sent during dispose itself, not just the two notify calls after it.
    controller.dispose();
    EXPECT_EQ(controller.sessionGeneration, 1);
    EXPECT_FALSE(mailbox.searchTimer);
    controller.notify();
    mailbox.notify();
    EXPECT_EQ(heard, 0);
    // A second dispose changes nothing: the generation stays at 1 because the session has already
    // been ended.
    controller.dispose();
    EXPECT_EQ(controller.sessionGeneration, 1);
}
