/*
 * Checks how AuthApi turns the replies to sign-in, id reminder and password reset into results or
 * into one of three failures. A refusal, or an accepted sign-in without a token, becomes an
 * AuthError; a member of the wrong kind becomes an AuthFormatError; a reply that comes too late
 * becomes an HttpFailure. These calls carry no session, so faults and logged requests are matched
 * by the account's address. faultFor() scripts the next reply on a route and mine() picks this
 * test's requests out of the log.
 */
#include <gtest/gtest.h>

#include "api/auth_api.h"
#include "api/http_failure.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/failure_of.h"
#include "support/harness.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// AuthApi against the emulator's sign-in routes over HTTPS; faults name the address the
// request is about, so tests alongside are not touched.
class AuthApiTest : public EmulatorSessionFixture {
protected:
    // Creates the account without opening a session, because signing in is what is tested here.
    // The address has to exist before faultFor() or mine() is used.
    void SetUp() override { account = createMailAccount("auth"); }

    void faultFor(const char* path, Json description) {
        description["path"] = path;
        description["email"] = account.address.toStdString();
        emulator.addFault(description);
    }

    // The requests on the path that name this test's address.
    Json mine(const QString& path) {
        Json kept = Json::array();
        for (const Json& request : emulator.requests(path)) {
            // The log keeps bodies as text, so the address is searched for as a substring. It
            // doesn't matter which member holds it.
            if (request["body"].get<std::string>().find(account.address.toStdString()) !=
                std::string::npos)
                kept.push_back(request);
        }
        return kept;
    }

    AuthApi api;
};

} // namespace

TEST_F(AuthApiTest, VerifyGivesTheTokenOfTheMailServersPassword) {
    const AppLoginSession session = runTask(api.verifyAppLogin(account.address, account.password));
    EXPECT_FALSE(session.token.isEmpty());
    // Using the token on an account route proves that the emulator accepts it as a session, which
    // a check for text alone would not.
    EXPECT_EQ(emulator.sendJson("GET", "/api/app/settings", nullptr, session.token).status, 200);

    const AuthError wrong = failureOf<AuthError>(api.verifyAppLogin(account.address, "wrong"));
    EXPECT_EQ(wrong.message(), "비밀번호가 일치하지 않습니다.");
    EXPECT_FALSE(wrong.retryAfterSeconds());

    const Json sent = mine("/api/auth/app-login/verify");
    // The first entry is the accepted sign-in and the second the refused one; the checks below
    // look at the first.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["headers"]["accept"], "application/json");
    EXPECT_EQ(sent[0]["headers"]["content-type"], "application/json");
    EXPECT_FALSE(sent[0]["headers"].contains("authorization"));
    // Parsed before comparing, so the order of the members in the sent text doesn't matter.
    EXPECT_EQ(Json::parse(sent[0]["body"].get<std::string>()),
              (Json{{"email", account.address.toStdString()},
                    {"password", account.password.toStdString()}}));
}

// The message is trimmed, and a blank or missing one gives the default text. The wait takes whole
// numbers, also written as text, so "60" gives 60. The decimal 30.0 and true are ignored without
// failing the reading, and -5 is passed on as it is, so a caller has to expect negative values. A
// body that is no object gives neither message nor wait.
TEST_F(AuthApiTest, RefusalsTakeTheirMessageAndWaitFromTheBody) {
    const QString fallback = AuthError::defaultMessage();
    const struct {
        int status;
        std::string body;
        QString message;
        std::optional<qint64> retryAfter;
    } cases[] = {
        {429, R"({"message":" msg ","retryAfterSeconds":"60"})", "msg", 60},
        {500, "<html><body>Internal error</body></html>", fallback, std::nullopt},
        {400, R"({"message":"   "})", fallback, std::nullopt},
        {429, R"({"message":"잠시 후","retryAfterSeconds":30.0})", "잠시 후", std::nullopt},
        {429, R"({"message":"잠시 후","retryAfterSeconds":-5})", "잠시 후", -5},
        {429, R"({"retryAfterSeconds":true})", fallback, std::nullopt},
        {401, R"(["message"])", fallback, std::nullopt},
    };
    for (const auto& [status, body, message, retryAfter] : cases) {
        faultFor("/api/auth/app-login/verify", {{"status", status}, {"body", body}});
        const AuthError error =
            failureOf<AuthError>(api.verifyAppLogin(account.address, account.password));
        EXPECT_EQ(error.message(), message) << body;
        EXPECT_EQ(error.retryAfterSeconds(), retryAfter) << body;
    }
}

// An empty token, a session that is no object, a missing session and a body that is no JSON are
// treated alike: the status said success, but there is no session to use.
TEST_F(AuthApiTest, AnAcceptedVerifyNeedsATextToken) {
    for (const char* body :
         {R"({"session":{"token":""}})", R"({"session":"token"})", R"({"user":{}})", "not json"}) {
        faultFor("/api/auth/app-login/verify", {{"status", 200}, {"body", body}});
        EXPECT_EQ(
            failureOf<AuthError>(api.verifyAppLogin(account.address, account.password)).message(),
            AuthError::noSessionMessage())
            << body;
    }
    // A token of another kind is different from a missing one: the number 7 fails the reading
    // itself and doesn't give the no-session message.
    faultFor("/api/auth/app-login/verify",
             {{"status", 200}, {"body", R"({"session":{"token":7}})"}});
    failureOf<AuthFormatError>(api.verifyAppLogin(account.address, account.password));
    // The emulator's faults carry JSON text only, so the decoder is asked directly.
    EXPECT_THROW(AuthApi::decodeBody(QByteArrayLiteral("{\"a\":\"\xff\"}")), AuthFormatError);
}

// The count follows the same rule as the wait above: "3" gives 3, but the decimal 2.0 gives 0. A
// missing or null message is replaced by the standard sentence, while an empty one is kept as
// sent.
TEST_F(AuthApiTest, IdReminderReadsItsCountLeniently) {
    const struct {
        std::string body;
        QString masked;
        qint64 count;
        QString message;
    } cases[] = {
        {R"({"accountCount":"3"})", "", 3, "아이디 안내 메일을 보냈습니다."},
        {R"({"accountCount":2.0,"message":""})", "", 0, ""},
        {R"({"maskedRecoveryEmail":"ab***@x.test","accountCount":1,"message":null})",
         "ab***@x.test", 1, "아이디 안내 메일을 보냈습니다."},
    };
    for (const auto& [body, masked, count, message] : cases) {
        faultFor("/api/auth/find-id/request", {{"status", 200}, {"body", body}});
        const IdReminderResult result = runTask(api.requestIdReminder(account.address));
        EXPECT_EQ(result.maskedRecoveryEmail, masked) << body;
        EXPECT_EQ(result.accountCount, count) << body;
        EXPECT_EQ(result.message, message) << body;
    }
    // Leniency ends at the message: a number there fails the whole reading.
    faultFor("/api/auth/find-id/request", {{"status", 200}, {"body", R"({"message":5})"}});
    failureOf<AuthFormatError>(api.requestIdReminder(account.address));

    const Json sent = mine("/api/auth/find-id/request");
    ASSERT_FALSE(sent.empty());
    // Unlike the sign-in request, this one is sent without an accept header.
    EXPECT_FALSE(sent[0]["headers"].contains("accept"));
    EXPECT_FALSE(sent[0]["headers"].contains("authorization"));
}

TEST_F(AuthApiTest, ALateVerifyFailsWithTheTimeOut) {
    EXPECT_EQ(AuthTimeouts{}.verify, 15s);
    // The default limit is checked above as a value alone. The waiting is done with a client
    // limited to 300 ms, against a reply held for 1500 ms.
    AuthApi quick(BuildSettings::apiBaseUrl(), {.verify = 300ms, .other = 300ms});
    faultFor("/api/auth/app-login/verify", {{"delayMs", 1500}});
    EXPECT_EQ(
        failureOf<HttpFailure>(quick.verifyAppLogin(account.address, account.password)).kind(),
        HttpFailure::Kind::timeout);
    // The fault was used up by the first call, so this one gets the emulator's normal reply
    // through the same client.
    EXPECT_FALSE(runTask(quick.verifyAppLogin(account.address, account.password)).token.isEmpty())
        << "the client stays usable";
}

TEST_F(AuthApiTest, PasswordResetSendsTheAddressAndCompanyAndReadsTheMessage) {
    // Derived from the account's own address, so the mail counted below can't come from another
    // test.
    const QString recovery = QStringLiteral("reset-") + account.address;
    emulator.setAccountRecovery(account.address, recovery, QStringLiteral("브린들 Co"));
    EXPECT_EQ(
        runTask(api.requestPasswordReset(QStringLiteral("브린들 Co"), account.address)).message,
        QStringLiteral("재설정 링크를 보냈습니다. 5분 안에 보조 이메일을 확인해주세요."));
    ASSERT_EQ(emulator.authMail(recovery).size(), 1u);

    // The company differs from the stored one just in the case of its last word, and that is
    // enough for a refusal.
    const AuthError unknown = failureOf<AuthError>(
        api.requestPasswordReset(QStringLiteral("브린들 co"), account.address));
    EXPECT_EQ(unknown.message(), QStringLiteral("입력한 정보와 일치하는 계정을 찾을 수 없습니다."));

    // A null masked address is accepted, and the missing message is replaced by the standard
    // sentence.
    faultFor("/api/auth/password-reset/request",
             {{"status", 200}, {"body", R"({"maskedRecoveryEmail":null})"}});
    EXPECT_EQ(runTask(api.requestPasswordReset(QStringLiteral("x"), account.address)).message,
              QStringLiteral("보조 이메일로 재설정 메일을 보냈습니다."));
    // A number as masked address fails the reading even though the message beside it is usable.
    faultFor("/api/auth/password-reset/request",
             {{"status", 200}, {"body", R"({"maskedRecoveryEmail":5,"message":"ok"})"}});
    failureOf<AuthFormatError>(api.requestPasswordReset(QStringLiteral("x"), account.address));

    // The first entry is the successful request from the top of the test, hence the company
    // spelled with a capital.
    const Json sent = mine("/api/auth/password-reset/request");
    ASSERT_FALSE(sent.empty());
    // Compared as text and not as parsed JSON, so the spacing and the order of the members count
    // as well.
    EXPECT_EQ(
        sent[0]["body"],
        Json({{"email", account.address.toStdString()}, {"companyName", "브린들 Co"}}).dump());
    EXPECT_FALSE(sent[0]["headers"].contains("accept"));
}
