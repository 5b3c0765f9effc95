/*
 * Drives the refreshes of AccountState through an AppController and checks what reaches the state,
 * the error text and the changed signal. An account refresh fetches the overview, stores it whole,
 * applies name and language from it and then fetches the signature; a failed overview read stops
 * it before the signature. Busy flags and a missing session token refuse a start, and a reply is
 * dropped when the token has changed while it was under way. The tests set the served account with
 * seed(), script a reply with fault() and run the task to its end before they check.
 */
#include <stdexcept>

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "base/app_error.h"
#include "base/build_settings.h"
#include "core/app_controller.h"
#include "mailbox/session/mail_session_service.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/harness.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The controller's account refresh against the emulator over HTTPS, signed in with a
// session of a fresh account; faults are scoped to that session.
class AccountRefreshTest : public EmulatorSessionFixture {
protected:
    // openSession() comes first because it supplies the token given to the controller. Assigning
    // that token directly puts the controller in a session without going through a sign-in.
    void SetUp() override {
        openSession("refresh");
        controller.initDefaults();
        controller.sessionToken = token;
    }

    // Has to stay declared before accountState: members are initialised in declaration order, and
    // the reference below is obtained from this controller.
    AppController controller;
    AccountState& accountState = controller.state<AccountState>();
};

// The values differ from what ends up in the state, so a test can tell that they went through the
// reader: the html loses its outer spaces and the width 100 becomes 240.
const Json kServedSignature = {{"enabled", true},
                               {"html", " <p>김하늘 드림</p> "},
                               {"text", "김하늘 드림"},
                               {"imageUrl", "/files/card.png"},
                               {"imageWidth", 100}};

} // namespace

TEST_F(AccountRefreshTest, ReadsTheOverviewThenTheSignature) {
    seed({{"settings",
           {{"user", {{"displayName", " 김하늘 "}, {"preferredLocale", "ja"}}},
            {"canManageBilling", false}}},
          {"signature", kServedSignature}});
    QSignalSpy changes(&accountState, &AccountState::changed);
    runTask(accountState.refreshAccount());

    ASSERT_TRUE(accountState.accountOverview);
    EXPECT_EQ((*accountState.accountOverview)["user"]["email"], account.address.toStdString())
        << "the overview is kept whole";
    EXPECT_EQ(accountState.displayName, " 김하늘 ") << "as received";
    // The mail session's sender name follows the refreshed name but without the outer spaces, so
    // the two texts differ on purpose.
    EXPECT_EQ(controller.mailSession->senderName(), "김하늘");
    EXPECT_EQ(accountState.language, "ja");
    EXPECT_FALSE(accountState.hasManagementRight());
    EXPECT_TRUE(accountState.signature.enabled);
    EXPECT_EQ(accountState.signature.html, "<p>김하늘 드림</p>");
    EXPECT_EQ(accountState.signature.imageWidth, 240);
    EXPECT_FALSE(accountState.settingsBusy || accountState.signatureBusy);
    EXPECT_FALSE(controller.errorText);
    EXPECT_EQ(changes.count(), 2) << "at the start and at the end";

    // Silent: only the end is announced. A language the app lacks keeps the current one.
    seed({{"settings", {{"user", {{"preferredLocale", "fr"}}}, {"canManageBilling", true}}}});
    // Drops the two signals of the first refresh, so the count below covers the silent one alone.
    changes.clear();
    runTask(accountState.refreshAccount(true));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(accountState.language, "ja");
    EXPECT_TRUE(accountState.hasManagementRight());
}

// The status decides, not the text. A 401 shows the expired message even in a silent refresh and
// whatever its body holds. Other failures show their own message, and just when the refresh is not
// silent. The 403 row carries "login-required", which the API client words as an expired session,
// yet the silent refresh shows nothing because the status is not 401.
TEST_F(AccountRefreshTest, OnlyA401SaysTheSessionExpired) {
    const QString expired = AppError::sessionExpiredMessage();
    const struct {
        Json fault;
        bool silent;
        std::optional<QString> shown;
    } cases[] = {
        {{{"status", 401}, {"body", {{"message", "세션이 없습니다."}}}}, false, expired},
        {{{"status", 401}, {"body", "<html>unauthorised</html>"}}, true, expired},
        {{{"status", 500}, {"body", {{"message", "점검 중입니다."}}}}, false, "점검 중입니다."},
        {{{"status", 500}, {"body", {{"message", "점검 중입니다."}}}}, true, std::nullopt},
        {{{"status", 403}, {"body", {{"message", "login-required"}}}}, true, std::nullopt},
        {{{"dropConnection", true}}, false, AppError::connectionMessage()},
    };
    for (const auto& c : cases) {
        Json description = c.fault;
        description["path"] = "/api/app/settings";
        fault(description);
        // Without the reset, a text left by the previous row could satisfy the next one or spoil a
        // row that expects none.
        controller.errorText.reset();
        QSignalSpy changes(&accountState, &AccountState::changed);
        runTask(accountState.refreshAccount(c.silent));
        EXPECT_EQ(controller.errorText, c.shown) << c.fault.dump();
        EXPECT_FALSE(accountState.settingsBusy);
        EXPECT_EQ(changes.count(), c.silent ? 1 : 2) << c.fault.dump();
        EXPECT_FALSE(accountState.accountOverview) << "a failed read applies nothing";
    }
    // The six failed overviews above each ended the refresh before its second request.
    EXPECT_EQ(requestsOf("/api/mailbox/signature"), 0u) << "the signature follows the overview";
    EXPECT_FALSE(controller.sessionToken.isEmpty()) << "the user stays signed in";
}

// Members are applied one after the other and nothing is rolled back. In the fourth row the name 5
// throws before the language is looked at, so "en" is not applied. In the fifth the new name is
// already set when the language 7 throws, so it stays. That row has to come last, because the
// others expect the earlier name.
TEST_F(AccountRefreshTest, OverviewsOfTheWrongShape) {
    accountState.displayName = QStringLiteral("이전 이름");
    const struct {
        const char* body;
        bool fails;
        QString name;
    } cases[] = {
        {"<html>ok</html>", false, "이전 이름"},
        {R"({"setup": {"status": "verified"}})", false, "이전 이름"},
        {R"({"user": "김하늘"})", false, "이전 이름"},
        {R"({"user": {"displayName": 5, "preferredLocale": "en"}})", true, "이전 이름"},
        {R"({"user": {"displayName": "새 이름", "preferredLocale": 7}})", true, "새 이름"},
    };
    for (const auto& c : cases) {
        fault({{"path", "/api/app/settings"}, {"status", 200}, {"body", c.body}});
        // Emptied for each row, so the comparison below can't be met by the overview of the row
        // before.
        accountState.accountOverview.reset();
        QSignalSpy changes(&accountState, &AccountState::changed);
        // A member of the wrong kind leaves the task as an exception and does not become an error
        // text. The busy flag is still cleared and the end still announced, as the checks after it
        // show for both outcomes.
        if (c.fails)
            EXPECT_THROW(runTask(accountState.refreshAccount(true)), std::invalid_argument)
                << c.body;
        else
            runTask(accountState.refreshAccount(true));
        EXPECT_EQ(accountState.displayName, c.name) << c.body;
        EXPECT_EQ(accountState.language, "ko") << c.body;
        // With false as the third argument, parse() returns a discarded value and does not throw.
        // The html row is therefore no object here, and an empty object is expected in the state.
        const Json kept = Json::parse(c.body, nullptr, false);
        EXPECT_EQ(accountState.accountOverview, kept.is_object() ? kept : Json::object())
            << "stored whole before anything is read from it";
        EXPECT_FALSE(accountState.settingsBusy);
        EXPECT_EQ(changes.count(), 1);
        EXPECT_FALSE(controller.errorText);
    }
}

TEST_F(AccountRefreshTest, ASignatureReplyWithoutASignatureKeepsTheHeldOne) {
    seed({{"signature", kServedSignature}});
    runTask(accountState.refreshSignature());
    const MailSignatureInfo held = accountState.signature;
    // Makes sure a real signature was loaded; otherwise the comparisons below would hold trivially
    // between two default values.
    ASSERT_TRUE(held.enabled);

    // The first three replies succeed but hold no signature object: the member is missing, is
    // text, or the body is an array. The last three are failures. Even the 401 shows nothing here,
    // unlike a 401 for the overview.
    const Json replies[] = {
        {{"status", 200}, {"body", {{"ok", true}}}},
        {{"status", 200}, {"body", {{"signature", "김하늘 드림"}}}},
        {{"status", 200}, {"body", "[]"}},
        {{"status", 500}, {"body", {{"message", "점검 중입니다."}}}},
        {{"status", 401}},
        {{"dropConnection", true}},
    };
    for (const Json& reply : replies) {
        Json description = reply;
        description["path"] = "/api/mailbox/signature";
        fault(description);
        QSignalSpy changes(&accountState, &AccountState::changed);
        runTask(accountState.refreshSignature());
        EXPECT_EQ(accountState.signature, held) << reply.dump();
        EXPECT_FALSE(accountState.signatureBusy);
        EXPECT_FALSE(controller.errorText) << "web API failures are ignored";
        EXPECT_EQ(changes.count(), 0) << "the caller announces";
    }

    // Within the account refresh the overview still applies.
    fault({{"path", "/api/mailbox/signature"}, {"status", 503}});
    runTask(accountState.refreshAccount());
    EXPECT_TRUE(accountState.accountOverview);
    EXPECT_EQ(accountState.signature, held);
    EXPECT_FALSE(controller.errorText);
}

// A refresh that is refused leaves no trace at all: no request is sent and no signal is emitted,
// not even the one for the start. The missing token blocks both kinds of refresh, and settingsBusy
// blocks the account refresh.
TEST_F(AccountRefreshTest, RefusedWithoutASessionOrWhileBusy) {
    QSignalSpy changes(&accountState, &AccountState::changed);
    controller.sessionToken.clear();
    runTask(accountState.refreshAccount());
    runTask(accountState.refreshSignature());
    controller.sessionToken = token;
    accountState.settingsBusy = true;
    runTask(accountState.refreshAccount());
    accountState.settingsBusy = false;
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(requestsOf("/api/app/settings"), 0u);

    // A signature action that runs holds the signature back, not the overview.
    seed({{"signature", kServedSignature}});
    // Set by hand to imitate another signature action under way. The refresh may neither read the
    // signature nor clear a flag it did not set.
    accountState.signatureBusy = true;
    runTask(accountState.refreshAccount());
    EXPECT_TRUE(accountState.accountOverview);
    EXPECT_FALSE(accountState.signature.enabled);
    EXPECT_TRUE(accountState.signatureBusy) << "left to the action that set it";
    EXPECT_EQ(requestsOf("/api/mailbox/signature"), 0u);
}

TEST_F(AccountRefreshTest, ASecondRefreshWhileOneWaitsDoesNothingUntilItTimesOut) {
    // Longer than the 20 s a GET waits.
    fault({{"path", "/api/app/settings"}, {"delayMs", 22000}});
    bool secondRan = false;
    // Fires from the event loop that runs the outer task, 300 ms into its wait. The nested refresh
    // finds settingsBusy set and returns at once, so it can run to its end inside the callback.
    // Its own spy starts there and does not count the signal of the outer start.
    QTimer::singleShot(300, [&] {
        EXPECT_TRUE(accountState.settingsBusy);
        QSignalSpy changes(&accountState, &AccountState::changed);
        runTask(accountState.refreshAccount());
        EXPECT_EQ(changes.count(), 0);
        secondRan = true;
    });
    runTask(accountState.refreshAccount());
    // Proves that the callback ran; without it the checks inside could be skipped unnoticed.
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(controller.errorText, AppError::timeoutMessage());
    EXPECT_FALSE(accountState.settingsBusy);
}

TEST_F(AccountRefreshTest, AReplyForASessionThatEndedIsDropped) {
    seed({{"settings", {{"user", {{"displayName", "김하늘"}, {"preferredLocale", "en"}}}}},
          {"signature", kServedSignature}});
    // The reply is held for 800 ms while the token is cleared after 300 ms, so it arrives when no
    // session is left.
    fault({{"path", "/api/app/settings"}, {"delayMs", 800}});
    QTimer::singleShot(300, [&] { controller.sessionToken.clear(); });
    runTask(accountState.refreshAccount());
    // The second half swaps the token instead of clearing it. That some session exists is not
    // enough: the reply has to belong to the session that asked for it.
    QTimer::singleShot(300, [&] { controller.sessionToken = QStringLiteral("next-session"); });
    // The fixture ties its faults to the session, so the new token has to be stored before the
    // delay is registered.
    token = emulator.openSession(account.address);
    controller.sessionToken = token;
    fault({{"path", "/api/mailbox/signature"}, {"delayMs", 800}});
    runTask(accountState.refreshSignature());

    // Both replies carried valid data, so default values here mean they were discarded and not
    // that they failed to parse. The busy flags are released all the same.
    EXPECT_FALSE(accountState.accountOverview);
    EXPECT_TRUE(accountState.displayName.isEmpty());
    EXPECT_EQ(accountState.language, "ko");
    EXPECT_FALSE(accountState.signature.enabled);
    EXPECT_FALSE(accountState.settingsBusy || accountState.signatureBusy);
}

TEST_F(AccountRefreshTest, TheDnsSetupRequestLoadsOnceOnlyWithTheManagementRight) {
    const Json request = {{"request", {{"status", "pending"}, {"domain", "brindle.test"}}}};
    seed({{"settings", {{"canManageBilling", false}}}, {"domainSetupAssistance", request}});
    // The right is read from the stored overview, so a refresh has to run before the load can be
    // allowed or refused.
    runTask(accountState.refreshAccount(true));
    runTask(accountState.loadDnsSetupRequest());
    EXPECT_EQ(requestsOf("/api/mailbox/domain-setup-assistance"), 0u) << "no management right";
    EXPECT_FALSE(accountState.dnsSetupRequest);

    seed({{"settings", {{"canManageBilling", true}}}});
    runTask(accountState.refreshAccount(true));
    // A second load while one runs does nothing.
    fault({{"path", "/api/mailbox/domain-setup-assistance"}, {"delayMs", 400}});
    // Created after the refresh, so the refresh's own signal is not counted.
    QSignalSpy changes(&accountState, &AccountState::changed);
    bool secondRan = false;
    // After 100 ms the first load is still waiting for its 400 ms reply, so the nested one meets
    // dnsSetupLoading and returns without a request.
    QTimer::singleShot(100, [&] {
        EXPECT_TRUE(accountState.dnsSetupLoading);
        runTask(accountState.loadDnsSetupRequest());
        secondRan = true;
    });
    runTask(accountState.loadDnsSetupRequest());
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(requestsOf("/api/mailbox/domain-setup-assistance"), 1u);
    EXPECT_EQ(accountState.dnsSetupRequest, request) << "kept whole";
    EXPECT_FALSE(accountState.dnsSetupLoading);
    EXPECT_EQ(changes.count(), 1) << "only its end";

    // A web API failure is ignored: the request held stays, nothing is shown.
    fault({{"path", "/api/mailbox/domain-setup-assistance"},
           {"status", 500},
           {"body", {{"message", "점검 중입니다."}}}});
    runTask(accountState.loadDnsSetupRequest());
    EXPECT_EQ(accountState.dnsSetupRequest, request);
    EXPECT_FALSE(controller.errorText);
    EXPECT_FALSE(accountState.dnsSetupLoading);

    controller.sessionToken.clear();
    runTask(accountState.loadDnsSetupRequest());
    // The two are the delayed load and the failed one; the load without a token added none.
    EXPECT_EQ(requestsOf("/api/mailbox/domain-setup-assistance"), 2u) << "none without a session";
    // The failed load and the cleared token left the request in place; the reset for signing out
    // is what removes it.
    accountState.resetForSignOut();
    EXPECT_FALSE(accountState.dnsSetupRequest);
}
