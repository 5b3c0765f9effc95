#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include "autosend/model/auto_send_settings.h"
#include "autosend/state/auto_send_state.h"
#include "base/app_error.h"
#include "core/app_controller.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

const QString kPath = QStringLiteral("/api/mailbox/auto-send/settings");

// The scheduled-send actions against the emulator, signed in with a fresh account.
class AutoSendStateTest : public EmulatorSessionFixture {
protected:
    void SetUp() override {
        openSession("autosend");
        controller.initDefaults();
        controller.sessionToken = token;
    }

    AutoSendSettings settingsWith(const char* email) {
        AutoSendForm form;
        form.enabled = true;
        form.recipients = {Json{{"email", email}, {"id", -1}}};
        return buildAutoSendSettings(form, std::chrono::system_clock::now());
    }

    // The bodies the emulator received on the path, oldest first.
    std::vector<Json> sentBodies(const char* method) {
        std::vector<Json> bodies;
        for (const Json& request : emulator.requests(kPath, token)) {
            if (request["method"] == method)
                bodies.push_back(Json::parse(request["body"].get<std::string>()));
        }
        return bodies;
    }

    AppController controller;
    AutoSendState& state = controller.state<AutoSendState>();
};

} // namespace

TEST_F(AutoSendStateTest, LoadsSavesAndKeepsTheOverviewUpToDate) {
    emulator.describeAutoSend(account.address,
                              {{"overview",
                                {{"enabled", true},
                                 {"recipients", {{{"active", true}, {"email", "a@x.test"}}}},
                                 {"logPageSize", 50}}},
                               {"omitNextRunAt", 1}});
    QSignalSpy changes(&state, &AutoSendState::changed);
    runTask(state.loadAutoSendOverview());
    ASSERT_TRUE(state.autoSendOverview);
    EXPECT_EQ((*state.autoSendOverview)["recipients"][0]["email"], "a@x.test");
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(state.autoSendBusy);

    // The reply lacks nextRunAt: the held overview keeps null there.
    const AutoSendSettings first = settingsWith("b@x.test");
    EXPECT_TRUE(runTask(state.saveAutoSendSettings(first)));
    EXPECT_TRUE((*state.autoSendOverview)["nextRunAt"].is_null());
    EXPECT_EQ(controller.noticeText, "자동발송 설정을 저장했습니다.");
    EXPECT_EQ((*state.autoSendOverview)["recipients"][0]["email"], "a@x.test")
        << "only the next run is taken from a save";

    EXPECT_TRUE(runTask(state.saveAutoSendSettings(settingsWith("c@x.test"))));
    EXPECT_TRUE((*state.autoSendOverview)["nextRunAt"].is_string());
    const auto posted = sentBodies("POST");
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], first.toJson()) << "sent whole and without ids";

    // The page size touches nothing else, on the service or in the held overview.
    const Json before = emulator.autoSendOverview(account.address);
    controller.noticeText.reset();
    EXPECT_TRUE(runTask(state.saveAutoSendLogPageSize(100)));
    EXPECT_EQ(sentBodies("PATCH").back().dump(), R"({"logPageSize":100})");
    Json expected = before;
    expected["logPageSize"] = 100;
    EXPECT_EQ(emulator.autoSendOverview(account.address), expected);
    EXPECT_EQ((*state.autoSendOverview)["logPageSize"], 100);
    EXPECT_FALSE(controller.noticeText);

    state.resetForSignOut();
    EXPECT_FALSE(state.autoSendOverview);
}

TEST_F(AutoSendStateTest, ASaveDuringALoadIsRefusedAndSendsNothing) {
    fault({{"path", kPath.toStdString()}, {"method", "GET"}, {"delayMs", 800}});
    std::optional<bool> saved;
    QTimer::singleShot(300, [&] {
        EXPECT_TRUE(state.autoSendBusy);
        saved = runTask(state.saveAutoSendSettings(settingsWith("a@x.test")));
    });
    runTask(state.loadAutoSendOverview());
    EXPECT_EQ(saved, false);
    EXPECT_TRUE(sentBodies("POST").empty());
    EXPECT_FALSE(controller.errorText);

    controller.sessionToken.clear();
    EXPECT_FALSE(runTask(state.saveAutoSendSettings(settingsWith("a@x.test"))));
}

TEST_F(AutoSendStateTest, FailuresAndRepliesOfTheWrongShape) {
    runTask(state.loadAutoSendOverview());
    ASSERT_TRUE(state.autoSendOverview);
    const Json held = *state.autoSendOverview;

    // A 401 says the session expired whatever its message; the overview stays.
    fault({{"path", kPath.toStdString()}, {"status", 401}, {"body", {{"message", "no"}}}});
    runTask(state.loadAutoSendOverview());
    EXPECT_EQ(controller.errorText, AppError::sessionExpiredMessage());
    EXPECT_EQ(state.autoSendOverview, held);

    fault({{"path", kPath.toStdString()}, {"status", 401}, {"body", "<html>401</html>"}});
    EXPECT_FALSE(runTask(state.saveAutoSendSettings(settingsWith("a@x.test"))));
    EXPECT_EQ(controller.errorText, AppError::sessionExpiredMessage());
    EXPECT_FALSE(state.autoSendBusy);

    fault({{"path", kPath.toStdString()},
           {"method", "PATCH"},
           {"status", 500},
           {"body", {{"message", "점검 중입니다."}}}});
    EXPECT_FALSE(runTask(state.saveAutoSendLogPageSize(50)));
    EXPECT_EQ(controller.errorText, "점검 중입니다.");
    EXPECT_EQ((*state.autoSendOverview)["logPageSize"], 10);

    // No object under "overview": none held, and no error shown.
    controller.errorText.reset();
    fault({{"path", kPath.toStdString()}, {"status", 200}, {"body", {{"overview", 5}}}});
    runTask(state.loadAutoSendOverview());
    EXPECT_FALSE(state.autoSendOverview);
    EXPECT_FALSE(controller.errorText);
}

TEST_F(AutoSendStateTest, ASaveRefusedWhileBusyIsKeptAndSentAfter) {
    fault({{"path", kPath.toStdString()}, {"method", "POST"}, {"delayMs", 2000}});
    state.submitAutoSendSettings(settingsWith("first@x.test"));
    ASSERT_TRUE(state.autoSendBusy);
    // Both arrive while the first waits: only the newer one is sent, after it.
    state.submitAutoSendSettings(settingsWith("older@x.test"));
    state.submitAutoSendSettings(settingsWith("newest@x.test"));
    EXPECT_TRUE(state.hasQueuedSettings());
    ASSERT_TRUE(waitUntil(
        [&] {
            return !state.autoSendBusy && !state.hasQueuedSettings() &&
                   sentBodies("POST").size() == 2;
        },
        10s));
    ASSERT_TRUE(waitUntil([&] { return !state.autoSendBusy; }, 5s));
    const auto posted = sentBodies("POST");
    EXPECT_EQ(posted[0]["recipients"][0]["email"], "first@x.test");
    EXPECT_EQ(posted[1]["recipients"][0]["email"], "newest@x.test");
    EXPECT_EQ(emulator.autoSendOverview(account.address)["recipients"][0]["email"],
              "newest@x.test");
}
