#include <QSignalSpy>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "core/app_controller_action.h"

using namespace brindle;

namespace {

struct ServerError : std::runtime_error {
    explicit ServerError(const QString& text)
        : std::runtime_error("server")
        , message(text) {}
    QString message;
};

QCoro::Task<> succeed() {
    co_return;
}
QCoro::Task<> failWithServerText() {
    throw ServerError(QStringLiteral("요청을 처리하지 못했습니다."));
    co_return;
}
QCoro::Task<> failUnexpectedly() {
    throw std::logic_error("boom");
    co_return;
}

const QString fixedText = QStringLiteral("설정을 처리하지 못했습니다. 잠시 후 다시 시도해주세요.");

bool runSettingsAction(AppController& controller, QCoro::Task<> (*request)(), bool silent = false) {
    ControllerAction action{&AppController::settingsBusy, fixedText, QStringLiteral("Settings"),
                            QStringLiteral("저장했습니다."), silent};
    return QCoro::waitFor(runControllerAction<ServerError>(controller, action, request));
}

} // namespace

TEST(AppController, StartsWithItsDefaults) {
    AppController controller;
    controller.initDefaults();
    EXPECT_TRUE(controller.initialising);
    EXPECT_FALSE(controller.signedIn);
    EXPECT_TRUE(controller.rememberAccount);
    EXPECT_EQ(controller.language, QStringLiteral("ko"));
    EXPECT_EQ(controller.sortOrder, MailSortOrder::latest);
    EXPECT_EQ(controller.pageSize, 50);
    EXPECT_EQ(controller.page, 1);
    EXPECT_EQ(controller.notificationPreview, MailNotificationPreviewMode::senderAndSubject);
    EXPECT_EQ(controller.notificationPermission, PushNotificationPermission::unavailable);
    EXPECT_EQ(controller.signature.imageWidth, 420);
    EXPECT_FALSE(controller.signature.enabled);
    EXPECT_TRUE(controller.apiClient && controller.authApi && controller.mailSession &&
                controller.protectedStorage && controller.notifier);
}

TEST(AppController, AccountDomainAndOverviewReaders) {
    AppController controller;
    const std::vector<std::pair<QString, QString>> domains = {
        {QString(), QString()},
        {QStringLiteral("nodomain"), QString()},
        {QStringLiteral("kim@brindle.test"), QStringLiteral("brindle.test")},
        {QStringLiteral("odd@a@b"), QStringLiteral("a@b")},
    };
    for (const auto& [address, domain] : domains) {
        controller.accountAddress = address;
        EXPECT_EQ(controller.accountDomain(), domain);
    }

    EXPECT_FALSE(controller.hasManagementRight());
    EXPECT_FALSE(controller.setupInfo());
    controller.accountOverview = AppController::Json::parse(
        R"({"canManageBilling": "true", "setup": {"status": "verified"}})");
    EXPECT_FALSE(controller.hasManagementRight());
    ASSERT_TRUE(controller.setupInfo());
    EXPECT_EQ((*controller.setupInfo())["status"], "verified");
    controller.accountOverview =
        AppController::Json::parse(R"({"canManageBilling": true, "setup": []})");
    EXPECT_TRUE(controller.hasManagementRight());
    EXPECT_FALSE(controller.setupInfo());
}

TEST(AppController, ActionsFollowTheirShape) {
    AppController controller;
    QSignalSpy changes(&controller, &AppController::changed);

    // No session: refused without a change.
    EXPECT_FALSE(runSettingsAction(controller, succeed));
    EXPECT_EQ(changes.count(), 0);

    controller.sessionToken = QStringLiteral("token");
    controller.settingsBusy = true;
    controller.errorText = QStringLiteral("earlier");
    EXPECT_FALSE(runSettingsAction(controller, succeed));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(controller.errorText, QStringLiteral("earlier"));
    controller.settingsBusy = false;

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
        {failUnexpectedly, false, false, fixedText, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        changes.clear();
        controller.errorText = QStringLiteral("earlier");
        controller.noticeText.reset();
        EXPECT_EQ(runSettingsAction(controller, c.request, c.silent), c.result);
        EXPECT_FALSE(controller.settingsBusy);
        EXPECT_EQ(controller.errorText, c.error);
        EXPECT_EQ(controller.noticeText, c.notice);
        EXPECT_EQ(changes.count(), c.notifications);
    }
}

TEST(AppController, DisposeEndsTheSessionAndReleasesListeners) {
    AppController controller;
    controller.initDefaults();
    controller.searchTimer = std::make_unique<QTimer>();
    controller.searchTimer->start(1000);
    int heard = 0;
    QObject::connect(&controller, &AppController::changed, [&] { ++heard; });
    controller.dispose();
    EXPECT_EQ(controller.sessionGeneration, 1);
    EXPECT_FALSE(controller.searchTimer);
    controller.notify();
    EXPECT_EQ(heard, 0);
    controller.dispose();
    EXPECT_EQ(controller.sessionGeneration, 1);
}
