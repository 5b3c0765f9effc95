/*
 * Takes a sign-up from the recovery code to a working mailbox against the emulator, with emphasis
 * on the progress stream: how lines are split, what ends it, and when it times out. A test first
 * verifies a recovery address, which yields the id and token that the sign-up request needs, then
 * plans the stream or a fault for its own address, and only then starts the sign-up. Progress and
 * outcome collect in a Running object, so the test can move a manual clock or close the client
 * while the request is under way.
 */
#include <memory>
#include <vector>

#include <QUuid>

#include <gtest/gtest.h>

#include "api/auth_api.h"
#include "api/http_failure.h"
#include "mail/imap/imap_client.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/failure_of.h"
#include "support/harness.h"
#include "support/mail_test_settings.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace brindle {

// Lets a failed comparison of steps print readable text. It has to be in the namespace of
// SignUpProgressStep, because the test framework finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const SignUpProgressStep& step) {
    return out << step.step.toStdString() << " / " << step.title.toStdString() << " / "
               << step.description.toStdString() << (step.isDone ? " / done" : "");
}

} // namespace brindle

namespace {

// Builds one stream line without its line ending, which the emulator plan adds. Status has to stay
// last, since one chunk cut below searches for the text running"} at the end of a line.
std::string progress(const std::string& step, const std::string& title,
                     const std::string& status = "running") {
    return Json({{"type", "progress"}, {"step", step}, {"title", title}, {"status", status}})
        .dump();
}

// The line that makes a sign-up succeed. A stream that ends without it is reported as incomplete.
const std::string kComplete = R"({"type":"complete"})";

// A sign-up in the making, started but not awaited, so that a test can move the clock.
struct Running {
    // The progress callback holds a pointer to this member, so a Running must keep its address and
    // outlive its sign-up. That is why it is handed around in a unique_ptr.
    std::vector<SignUpProgressStep> steps;
    // Shared with the code that drives the task, which records the end of the sign-up here.
    std::shared_ptr<detail::TaskOutcome<void>> outcome =
        std::make_shared<detail::TaskOutcome<void>>();

    // Turns true on success and failure alike; outcome->error tells them apart.
    bool done() const { return outcome->done; }
    // The failure of a finished sign-up, as the type asked for; fails the test otherwise.
    template <typename Error>
    Error failure() const {
        // Rethrowing lets the catch clause select by type. A success throws nothing and another
        // type lands in the empty handler; both then reach the failure report. The final throw is
        // needed because there is no Error to return.
        try {
            if (outcome->error)
                std::rethrow_exception(outcome->error);
        } catch (const Error& error) {
            return error;
        } catch (...) {
        }
        ADD_FAILURE() << "the sign-up did not fail as expected";
        throw NoFailure();
    }
};

// The sign-up requests against the emulator: a recovery address verified through the
// client, then sign-ups whose streams the test shapes.
class SignUpApiTest : public EmulatorSessionFixture {
protected:
    // Opens no session, because signing up happens without one. The 12 random hex digits keep the
    // address and domain apart from those of other tests, which matters as faults, plans and
    // lookups on the emulator are matched by them.
    void SetUp() override {
        const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12);
        recovery = "r-" + id + "@example.com";
        domain = "s" + id + ".example";
        // The part before the @ must equal localPart in request(), or plans and faults set for
        // this address would miss the sign-up.
        address = "boss@" + domain;
    }

    // Fetches the mailed code from the emulator in place of a user reading it. It sets challengeId
    // and token, so it has to run before start, which copies both into the request.
    void verifyRecovery() {
        const RecoveryCodeChallenge sent = runTask(api.sendRecoveryCode(std::nullopt, recovery));
        const Json mailed = emulator.latestRecoveryCode(recovery);
        const RecoveryCodeVerification verified = runTask(api.verifyRecoveryCode(
            sent.challengeId, QString::fromStdString(mailed["code"]), recovery));
        challengeId = verified.challengeId;
        token = verified.verificationToken;
    }

    // Holds the password once, although the service wants it twice; the client fills in the
    // confirmation.
    SignUpRequest request() const {
        return SignUpRequest{.companyName = QStringLiteral("브린들 Test"),
                             .domain = domain,
                             .localPart = QStringLiteral("boss"),
                             .password = password,
                             .recoveryEmail = recovery,
                             .recoveryVerificationId = challengeId,
                             .recoveryVerificationToken = token,
                             .termsAccepted = true};
    }

    // Takes the shape by value so that the address can be added without changing the caller's
    // object. What the shape leaves out is up to the emulator.
    void plan(Json shape) {
        shape["email"] = address.toStdString();
        emulator.planSignUpStream(shape);
    }

    // Acts on the reply as a whole, before any stream line. A fault with only a delay holds back
    // the head, and the planned stream follows.
    void faultOnSignUp(Json description) {
        description["path"] = "/api/auth/signup";
        description["email"] = address.toStdString();
        emulator.addFault(description);
    }

    // Returns while the sign-up is still running, so a failure lands in outcome and is not thrown
    // here. The callback captures the address of steps inside the heap object, which stays valid
    // when the unique_ptr is moved to the caller.
    std::unique_ptr<Running> start(AuthApi& client) {
        auto running = std::make_unique<Running>();
        detail::drive<void>(
            client.signUp(request(),
                          [steps = &running->steps](const SignUpProgressStep& step) {
                              steps->push_back(step);
                          }),
            running->outcome);
        return running;
    }

    std::unique_ptr<Running> finished(AuthApi& client) {
        auto running = start(client);
        EXPECT_TRUE(waitUntil([&] { return running->done(); }, 30s));
        return running;
    }

    AuthApi api;
    QString recovery;
    QString domain;
    QString address;
    // Korean letters, a space and a symbol make sure the same text survives both the JSON body and
    // the later IMAP login.
    QString password = QStringLiteral("새 비밀번호 1!");
    // This and the token stay unset until verifyRecovery has run.
    qint64 challengeId = 0;
    QString token;
};

} // namespace

TEST_F(SignUpApiTest, RecoveryCodesAreSentAgainUnderTheirIdAndVerifyIntoAToken) {
    const RecoveryCodeChallenge first = runTask(api.sendRecoveryCode(std::nullopt, recovery));
    const Json mailed = emulator.latestRecoveryCode(recovery);
    EXPECT_EQ(first.challengeId, mailed["challengeId"].get<qint64>());
    EXPECT_EQ(first.expiresAt, QDateTime::fromString(QString::fromStdString(mailed["expiresAt"]),
                                                     Qt::ISODateWithMs));
    EXPECT_EQ(first.resendAvailableAt,
              QDateTime::fromString(QString::fromStdString(mailed["resendAvailableAt"]),
                                    Qt::ISODateWithMs));

    // While the resend wait runs the service refuses with its wait, which is kept.
    const AuthError early = failureOf<AuthError>(api.sendRecoveryCode(first.challengeId, recovery));
    ASSERT_TRUE(early.retryAfterSeconds());
    EXPECT_GT(*early.retryAfterSeconds(), 0);
    EXPECT_EQ(early.message(), QString::number(*early.retryAfterSeconds()) +
                                   QStringLiteral("초 뒤에 재발송 가능합니다."));

    // The last argument sets the resend wait to 0, so the second send is accepted at once instead
    // of being refused like the one before.
    emulator.setRecoveryCodeTiming(recovery, 180, 0);
    const RecoveryCodeChallenge again = runTask(api.sendRecoveryCode(first.challengeId, recovery));
    EXPECT_EQ(again.challengeId, first.challengeId);
    // Read after the resend so that the newest code is used, even though the challenge id has
    // stayed the same.
    const std::string code = emulator.latestRecoveryCode(recovery)["code"];

    // Picks a code that cannot match by chance: "000000", unless that is the real one, then
    // "111111". The correct code is still accepted after this failed try.
    const AuthError wrong = failureOf<AuthError>(api.verifyRecoveryCode(
        again.challengeId, code == "000000" ? "111111" : "000000", recovery));
    EXPECT_EQ(wrong.message(), QStringLiteral("인증번호가 일치하지 않습니다."));
    const RecoveryCodeVerification verified =
        runTask(api.verifyRecoveryCode(again.challengeId, QString::fromStdString(code), recovery));
    EXPECT_EQ(verified.challengeId, first.challengeId);
    EXPECT_FALSE(verified.verificationToken.isEmpty());

    // The wire: the first send names no code (null), the next the previous one.
    Json sends = Json::array();
    // The log can hold sends of other tests, so entries are kept only if their body names this
    // test's address.
    for (const Json& sent : emulator.requests("/api/auth/signup-recovery/send")) {
        if (sent["body"].get<std::string>().find(recovery.toStdString()) != std::string::npos)
            sends.push_back(Json::parse(sent["body"].get<std::string>()));
    }
    // Three sends were made: the first, the refused one and the repeat. The refusal came from the
    // service, so that request is in the log as well.
    ASSERT_EQ(sends.size(), 3u);
    // Comparing the whole text shows that the id is sent as null on a first send and not left out.
    EXPECT_EQ(sends[0].dump(),
              Json({{"challengeId", nullptr}, {"recoveryEmail", recovery.toStdString()}}).dump());
    EXPECT_EQ(sends[2]["challengeId"], first.challengeId);
}

TEST_F(SignUpApiTest, CodeRepliesReadTheirTimesAndTokenStrictlyByKind) {
    // With the clock frozen, a time that falls back to now can be compared exactly and not just
    // within a margin.
    const QDateTime frozen = QDateTime::fromString("2026-05-04T10:20:30", Qt::ISODate);
    ManualClock clock(frozen);
    const auto replyOnSend = [&](const std::string& body) {
        emulator.addFault({{"path", "/api/auth/signup-recovery/send"},
                           {"email", recovery.toStdString()},
                           {"status", 200},
                           {"body", body}});
    };

    // The id comes as text and still reads as 7. The resend time has no zone, so it is taken as
    // local time, like the frozen clock: 10:21:30 is 60 seconds after 10:20:30.
    replyOnSend(R"({"challengeId":"7","resendAvailableAt":"2026-05-04T10:21:30"})");
    const RecoveryCodeChallenge noExpiry = runTask(api.sendRecoveryCode(std::nullopt, recovery));
    EXPECT_EQ(noExpiry.challengeId, 7);
    EXPECT_EQ(noExpiry.expiresAt, frozen) << "no expiry: expired at once";
    EXPECT_EQ(noExpiry.resendAvailableAt, frozen.addSecs(60)) << "no zone: local time";

    // A fractional id is not cut to 1 but reads as 0. Unreadable text and null as times both fall
    // back to now.
    replyOnSend(R"({"challengeId":1.5,"expiresAt":"soon","resendAvailableAt":null})");
    const RecoveryCodeChallenge unreadable = runTask(api.sendRecoveryCode(7, recovery));
    EXPECT_EQ(unreadable.challengeId, 0);
    EXPECT_EQ(unreadable.expiresAt, frozen);
    EXPECT_EQ(unreadable.resendAvailableAt, frozen);

    // Here the type itself is wrong: a number where text is expected is a format error, whereas
    // the unreadable text above was tolerated.
    replyOnSend(R"({"challengeId":7,"expiresAt":1746353000})");
    failureOf<AuthFormatError>(api.sendRecoveryCode(7, recovery));

    const auto replyOnVerify = [&](const std::string& body) {
        emulator.addFault({{"path", "/api/auth/signup-recovery/verify"},
                           {"email", recovery.toStdString()},
                           {"status", 200},
                           {"body", body}});
    };
    // The token follows the same split: null reads as empty, a number is refused.
    replyOnVerify(R"({"challengeId":7,"verificationToken":null})");
    EXPECT_EQ(runTask(api.verifyRecoveryCode(7, "123456", recovery)).verificationToken, "");
    replyOnVerify(R"({"challengeId":7,"verificationToken":42})");
    failureOf<AuthFormatError>(api.verifyRecoveryCode(7, "123456", recovery));

    emulator.addFault({{"path", "/api/auth/signup-recovery/send"},
                       {"email", recovery.toStdString()},
                       {"status", 409},
                       {"body", R"({"message":" 잠시 후 ","retryAfterSeconds":30})"}});
    // A refused send keeps the wait the service names, which the sign-up itself drops further
    // below.
    const AuthError refused = failureOf<AuthError>(api.sendRecoveryCode(7, recovery));
    EXPECT_EQ(refused.message(), QStringLiteral("잠시 후"));
    EXPECT_EQ(refused.retryAfterSeconds(), 30);
}

TEST_F(SignUpApiTest, TheStreamIsReadLineByLineWhateverItsEndingsAndChunks) {
    verifyRecovery();
    const SignUpProgressStep account{"account", "대표 계정 생성", "", false};
    const SignUpProgressStep accountDone{"account", "대표 계정 생성", "", true};
    const QString incomplete = AuthApi::signUpIncompleteMessage();
    // Where a chunk ends: after the first `needle` in the body, `offset` bytes into it.
    struct Cut {
        // A Hangul syllable takes three bytes in UTF-8, so {"대표", 1} ends a chunk after the first
        // byte of 대, and {"계정", 2} ends one two bytes into 계.
        std::string needle;
        size_t offset;
    };
    // The cases fix these rules: blank lines, text that is not JSON, arrays, and objects with an
    // unknown or missing type are skipped. A progress line without step or title gets "setup" and
    // a default title, and "COMPLETE" in capitals does not mark it done. An error line ends the
    // reading, so the progress and completion after it have no effect. A repeated step is reported
    // again, not merged with the earlier one.
    const struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string ending;
        // When false, the last line ends with the stream itself and must still be read.
        bool finalEnding;
        std::vector<Cut> cuts;
        std::vector<SignUpProgressStep> steps;
        QString error; // empty: success
    } cases[] = {
        {"mixed lines",
         {progress("account", "대표 계정 생성"), "", "   ", "not json", R"(["progress"])",
          R"({"type":"notice","step":"x"})", R"({"step":"untyped"})", kComplete},
         "\n",
         true,
         {},
         {account},
         {}},
        {"the same step twice",
         {progress("account", "대표 계정 생성"), progress("account", "대표 계정 생성", "complete"),
          kComplete},
         "\n",
         true,
         {},
         {account, accountDone},
         {}},
        {"a bare progress line",
         {R"({"type":"progress","step":null,"status":"COMPLETE"})", kComplete},
         "\n",
         true,
         {},
         {{"setup", "계정 설정 중", "", false}},
         {}},
        {"no final line",
         {progress("account", "대표 계정 생성"), R"({"type":"progress"})"},
         "\n",
         true,
         {},
         {account, {"setup", "계정 설정 중", "", false}},
         incomplete},
        {"an error line without a message, then more",
         {progress("account", "대표 계정 생성"), R"({"type":"error","message":"  "})",
          progress("domain", "도메인 등록"), kComplete},
         "\n",
         true,
         {},
         {account},
         AuthError::defaultMessage()},
        {"CRLF, no final line feed",
         {progress("account", "대표 계정 생성"), kComplete},
         "\r\n",
         false,
         {},
         {account},
         {}},
        {"CR alone",
         {progress("account", "대표 계정 생성"), kComplete},
         "\r",
         true,
         {},
         {account},
         {}},
        {"chunks inside a character and between CR and LF",
         {progress("account", "대표 계정 생성"), progress("account", "대표 계정 생성", "complete"),
          kComplete},
         "\r\n",
         true,
         {{"대표", 1}, {"계정", 2}, {"\r\n", 1}, {"running\"}", 3}},
         {account, accountDone},
         {}},
        {"a character split across the end of the last line",
         {progress("account", "대표 계정 생성"), R"({"type":"complete","note":"끝"})"},
         "\n",
         false,
         {{"끝", 1}, {"끝", 2}},
         {account},
         {}},
    };
    for (const Case& c : cases) {
        std::string body;
        // Rebuilds the bytes the emulator is going to send, because chunk ends are given as
        // positions in the whole body. It has to apply the same ending rules as the plan below.
        for (size_t i = 0; i < c.lines.size(); ++i)
            body += c.lines[i] + (i + 1 < c.lines.size() || c.finalEnding ? c.ending : "");
        Json chunkAt = Json::array();
        for (const Cut& cut : c.cuts) {
            const size_t at = body.find(cut.needle);
            // A needle that is not found would turn into a meaningless position, so the test stops
            // here.
            ASSERT_NE(at, std::string::npos) << c.name;
            chunkAt.push_back(at + cut.offset);
        }
        plan({{"lines", c.lines},
              {"lineEnding", c.ending},
              {"finalLineEnding", c.finalEnding},
              {"chunkAt", chunkAt},
              {"lineDelayMs", 5},
              {"chunkDelayMs", 20}});
        const auto running = finished(api);
        EXPECT_EQ(running->steps, c.steps) << c.name;
        if (c.error.isEmpty())
            EXPECT_FALSE(running->outcome->error) << c.name;
        else
            EXPECT_EQ(running->failure<AuthError>().message(), c.error) << c.name;
    }
}

TEST_F(SignUpApiTest, TheServiceErrorsAndABrokenStreamReachTheCaller) {
    verifyRecovery();
    // The error comes after two lines, so two steps must have been reported before it.
    plan({{"error", {{"afterLines", 2}, {"message", " 메일 서버 생성 중 오류가 발생했습니다. "}}},
          {"lineDelayMs", 5}});
    const auto errorLine = finished(api);
    EXPECT_EQ(errorLine->steps.size(), 2u);
    const AuthError error = errorLine->failure<AuthError>();
    EXPECT_EQ(error.message(), QStringLiteral("메일 서버 생성 중 오류가 발생했습니다."));
    EXPECT_FALSE(error.retryAfterSeconds());

    plan({{"dropAfterBytes", 400}, {"lineDelayMs", 100}, {"chunkDelayMs", 100}});
    const auto dropped = finished(api);
    EXPECT_FALSE(dropped->steps.empty());
    // A broken connection is a transfer failure. A stream that closes in order but lacks its
    // completion line gives an AuthError instead.
    EXPECT_EQ(dropped->failure<HttpFailure>().kind(), HttpFailure::Kind::transfer);

    // Closing the client, as a closing screen does, ends a sign-up mid-stream.
    plan({{"lines",
           {progress("account", "대표 계정 생성"), progress("domain", "도메인 등록"), kComplete}},
          {"lineDelayMs", 2000}});
    // This client is owned separately from the fixture's, so that the test can destroy it at a
    // chosen moment.
    auto closing = std::make_unique<AuthApi>();
    const auto cut = start(*closing);
    // Closing must hit a stream that is already being read, so the first step is awaited. The next
    // line is two seconds away.
    ASSERT_TRUE(waitUntil([&] { return !cut->steps.empty(); }));
    closing.reset();
    // The limit of one second is shorter than the line delay, so the end has to come from closing
    // the client and not from the stream moving on.
    ASSERT_TRUE(waitUntil([&] { return cut->done(); }, 1s));
    EXPECT_EQ(cut->failure<HttpFailure>().kind(), HttpFailure::Kind::transfer);
    EXPECT_EQ(cut->steps.size(), 1u);

    // A refusal before the stream keeps its message but never a wait.
    faultOnSignUp(
        {{"status", 409},
         {"body", R"({"message":"이미 사용 중인 도메인입니다.","retryAfterSeconds":60})"}});
    const auto taken = finished(api);
    EXPECT_TRUE(taken->steps.empty());
    const AuthError refusal = taken->failure<AuthError>();
    EXPECT_EQ(refusal.message(), QStringLiteral("이미 사용 중인 도메인입니다."));
    EXPECT_FALSE(refusal.retryAfterSeconds());

    // The password goes nowhere but the web API: a redirect elsewhere is refused unsent.
    const std::string elsewhere = emulator.secondOrigin()["httpsUrl"].get<std::string>() + "/take";
    // A 307 asks the client to repeat the request with the same method and body, so following it
    // would hand the password to the other origin.
    faultOnSignUp({{"status", 307}, {"redirectTo", elsewhere}});
    EXPECT_EQ(finished(api)->failure<HttpFailure>().kind(), HttpFailure::Kind::transfer);
    EXPECT_TRUE(emulator.secondOriginRequests("/take").empty());
}

TEST_F(SignUpApiTest, AStalledStreamTimesOutButOneThatKeepsSendingIsNeverCut) {
    verifyRecovery();
    // The client's time-outs follow this clock, while the emulator's delays pass in real time.
    // That is how two minutes of silence can be tested quickly.
    ManualClock clock;
    const std::string first = progress("account", "대표 계정 생성");
    // The stall begins after the first line and its line feed, hence size() + 1; one byte less
    // would leave that line unfinished and the step unreported.
    plan({{"lines", {first, progress("domain", "도메인 등록"), kComplete}},
          {"lineDelayMs", 5},
          {"stallAfterBytes", first.size() + 1},
          {"stallMs", 20000}});
    const auto stalled = start(api);
    ASSERT_TRUE(waitUntil([&] { return stalled->steps.size() == 1; }));
    // The stream may be silent for 120 seconds: at 119 nothing happens, and one more second ends
    // it. The 200 ms wait gives a premature time-out the chance to show.
    clock.advance(119s);
    EXPECT_FALSE(waitUntil([&] { return stalled->done(); }, 200ms));
    clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return stalled->done(); }));
    EXPECT_EQ(stalled->failure<HttpFailure>().kind(), HttpFailure::Kind::timeout);
    EXPECT_EQ(stalled->steps.size(), 1u);

    // The head after 10 s, then a line every 100 s for over three minutes.
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back(progress("step" + std::to_string(i), "단계"));
    lines.push_back(kComplete);
    // Holds back the head for 300 ms of real time, which leaves room to move the clock by 10
    // seconds before it arrives.
    faultOnSignUp({{"delayMs", 300}});
    plan({{"lines", lines}, {"lineDelayMs", 100}});
    const auto slow = start(api);
    clock.advance(10s);
    size_t seen = 0;
    // The clock jumps 100 seconds per reported step, so the four steps add up to 400 seconds, far
    // beyond the 120 allowed for a single silence. It passes only if the limit starts anew with
    // arriving data. The line delay keeps the steps apart, as two at once would move the clock by
    // 200 seconds.
    while (!slow->done()) {
        ASSERT_TRUE(waitUntil([&] { return slow->done() || slow->steps.size() > seen; }));
        for (; seen < slow->steps.size(); ++seen)
            clock.advance(100s);
    }
    EXPECT_FALSE(slow->outcome->error);
    EXPECT_EQ(slow->steps.size(), 4u);

    // No head within 45 s.
    faultOnSignUp({{"delayMs", 3000}});
    const auto headless = start(api);
    clock.advance(44s);
    EXPECT_FALSE(waitUntil([&] { return headless->done(); }, 200ms));
    clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return headless->done(); }));
    EXPECT_EQ(headless->failure<HttpFailure>().kind(), HttpFailure::Kind::timeout);
}

TEST_F(SignUpApiTest, ASignUpMakesAMailboxThatLogsInOverImap) {
    verifyRecovery();
    // Names no lines, so the emulator sends its own sequence of ten steps, from "account" to
    // "welcome".
    plan({{"lineDelayMs", 20}});
    const auto running = finished(api);
    ASSERT_FALSE(running->outcome->error);
    // Stops the test on a wrong count, because the checks below index the first and the last step.
    ASSERT_EQ(running->steps.size(), 10u);
    EXPECT_EQ(running->steps[0].step, "account");
    EXPECT_FALSE(running->steps[0].isDone);
    EXPECT_EQ(running->steps[9].step, "welcome");
    EXPECT_TRUE(running->steps[9].isDone);

    // The stream only claims success; logging in with the address and password shows that the
    // mailbox exists.
    mail::imap::ImapClient imap(dovecotImap());
    runTask(imap.connectToServer());
    EXPECT_NO_THROW(runTask(imap.login(address, password)));

    // The body as the service expects it: fixed key order, the password twice, a number
    // and a truth value; the stream asked for, no session.
    Json sent;
    // Other tests sign up too, so the request is found by this test's domain. If none matches,
    // sent stays null and the check for an object stops the test.
    for (const Json& request : emulator.requests("/api/auth/signup")) {
        if (request["body"].get<std::string>().find(domain.toStdString()) != std::string::npos)
            sent = request;
    }
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent["headers"]["accept"], "application/x-ndjson, application/json");
    EXPECT_EQ(sent["headers"]["content-type"], "application/json");
    EXPECT_FALSE(sent["headers"].contains("authorization"));
    const Json body = Json::parse(sent["body"].get<std::string>());
    std::vector<std::string> keys;
    // Collected into a vector, not a set, so that the comparison covers the order of the keys and
    // reveals extra ones.
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"companyName", "domain", "localPart", "password",
                                              "passwordConfirm", "recoveryEmail",
                                              "recoveryVerificationId", "recoveryVerificationToken",
                                              "termsAccepted"}));
    EXPECT_EQ(body["password"], password.toStdString());
    EXPECT_EQ(body["passwordConfirm"], password.toStdString());
    EXPECT_TRUE(body["recoveryVerificationId"].is_number_integer());
    EXPECT_EQ(body["recoveryVerificationId"], challengeId);
    EXPECT_EQ(body["termsAccepted"], true);
    EXPECT_EQ(body["companyName"], "브린들 Test");
}
