/*
 * Tests signing up: first the code that verifies a recovery address, then the sign-up request,
 * which answers with a stream of JSON lines. A sign-up body needs the id and token of a verified
 * code, so the helpers send and verify one before building it. Where the exact framing of the
 * stream matters, the reply is read straight from a TLS socket and taken apart chunk by chunk;
 * other requests go through the emulator client. Random names in addresses and domains keep tests
 * and repeated runs from meeting each other's accounts, and stream plans find their request by its
 * e-mail address.
 */
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslSocket>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

#include "mail/imap/imap_client.h"
#include "support/emulator_control.h"
#include "support/harness.h"
#include "support/mail_test_settings.h"
#include "support/run_task.h"

using namespace brindle::test;

namespace {

// Takes 12 of the 32 hex digits of a UUID. Digits and the letters a to f are valid in a domain
// label as well as in a mailbox name.
QString uniqueId() {
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// Sends no token, since these routes are used before there is a session.
EmulatorControl::Reply post(EmulatorControl& emulator, const QString& path, const Json& body) {
    return emulator.send("POST", path, QByteArray::fromStdString(body.dump()));
}

// A reply read off the socket, so the chunks show exactly how the emulator wrote it.
struct RawReply {
    // Stays 0 if the connection ends before a complete header has arrived.
    int status = 0;
    QByteArray head;
    // The data of each complete chunk, without the size lines. A reply that is not chunked makes a
    // single entry.
    QList<QByteArray> chunks;
    bool ended = false; // the last chunk arrived
    qint64 elapsedMs = 0;

    QByteArray body() const { return chunks.join(); }
};

// Sends one request over a new TLS connection and reads until it closes, then parses the bytes. A
// reply that breaks off is returned as far as it came with "ended" left false, so tests can
// examine it; only a failed TLS connection throws.
RawReply rawPost(const QString& path, const Json& body) {
    const QUrl base(emulatorUrl());
    QSslSocket socket;
    socket.setSslConfiguration(harnessTls());
    socket.connectToHostEncrypted(base.host(), quint16(base.port()));
    if (!socket.waitForEncrypted(10000))
        throw HarnessMissing("no TLS connection to the emulator");
    const QByteArray payload = QByteArray::fromStdString(body.dump());
    // Started after the handshake, so the elapsed time covers the request and the reply but not
    // the connection setup.
    QElapsedTimer timer;
    timer.start();
    // "Connection: close" makes the end of the reply visible as the end of the connection. Without
    // it the read loop would sit through its full timeout after the last byte. The length counts
    // the UTF-8 bytes of the payload, not its characters.
    socket.write("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: " + base.authority().toUtf8() +
                 "\r\nContent-Type: application/json\r\nAccept: application/x-ndjson, "
                 "application/json\r\nConnection: close\r\nContent-Length: " +
                 QByteArray::number(payload.size()) + "\r\n\r\n" + payload);
    QByteArray raw;
    // The 20 seconds limit each wait for more data, not the reply as a whole. The loop ends on a
    // timeout as well as on a close.
    while (socket.waitForReadyRead(20000))
        raw += socket.readAll();
    raw += socket.readAll();

    RawReply reply;
    reply.elapsedMs = timer.elapsed();
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return reply;
    reply.head = raw.left(headEnd);
    // In "HTTP/1.1 200 OK" nine characters come before the code, so the three from there are
    // "200".
    reply.status = reply.head.mid(9, 3).toInt();
    qsizetype at = headEnd + 4;
    if (!reply.head.toLower().contains("transfer-encoding: chunked")) {
        reply.chunks.append(raw.mid(at));
        reply.ended = true;
        return reply;
    }
    // A chunk is its size in hex, CRLF, the data and CRLF. For "a" followed by ten bytes the
    // position moves on by 1 + 2 + 10 + 2 = 15. A chunk of size zero ends the reply.
    for (;;) {
        const qsizetype lineEnd = raw.indexOf("\r\n", at);
        if (lineEnd < 0)
            return reply;
        bool hex = false;
        const qsizetype size = raw.mid(at, lineEnd - at).toLongLong(&hex, 16);
        // A size that is not hex, or a chunk whose data or closing CRLF is incomplete, stops the
        // parsing. The partial chunk is left out and "ended" stays false.
        if (!hex || raw.size() < lineEnd + 2 + size + 2)
            return reply;
        if (size == 0) {
            reply.ended = true;
            return reply;
        }
        reply.chunks.append(raw.mid(lineEnd + 2, size));
        at = lineEnd + 2 + size + 2;
    }
}

// A recovery address with a verified code: the id and token a sign-up names.
std::pair<long long, std::string> verifiedRecovery(EmulatorControl& emulator,
                                                   const QString& recovery) {
    // A null challenge id asks for a new challenge instead of a resend.
    const auto sent = post(emulator, "/api/auth/signup-recovery/send",
                           {{"challengeId", nullptr}, {"recoveryEmail", recovery.toStdString()}});
    // Throws because ASSERT macros can be used only in functions that return void.
    if (sent.status != 200)
        throw HarnessMissing("recovery code not sent: " + sent.body.toStdString());
    // The code is fetched from the emulator, so no mail has to be read. It must be the latest one,
    // as a resend starts a new code.
    const Json code = emulator.latestRecoveryCode(recovery);
    const auto verified = post(emulator, "/api/auth/signup-recovery/verify",
                               {{"challengeId", code["challengeId"]},
                                {"code", code["code"]},
                                {"recoveryEmail", recovery.toStdString()}});
    if (verified.status != 200)
        throw HarnessMissing("recovery code not verified: " + verified.body.toStdString());
    return {verified.json()["challengeId"].get<long long>(),
            verified.json()["verificationToken"].get<std::string>()};
}

// Builds a body that passes every check, for the address "boss" at the given domain. Tests that
// want a refusal change single fields of it.
Json signUpBody(const std::string& domain, const std::pair<long long, std::string>& verified,
                const QString& recovery, const std::string& password = "새 비밀번호 1") {
    return {{"companyName", "브린들 테스트"},
            {"domain", domain},
            {"localPart", "boss"},
            {"password", password},
            {"passwordConfirm", password},
            {"recoveryEmail", recovery.toStdString()},
            {"recoveryVerificationId", verified.first},
            {"recoveryVerificationToken", verified.second},
            {"termsAccepted", true}};
}

// Tells through the app login whether the account exists with this password: 200 if it does, 401
// if not.
int verifyStatus(EmulatorControl& emulator, const std::string& email, const std::string& password) {
    return post(emulator, "/api/auth/app-login/verify", {{"email", email}, {"password", password}})
        .status;
}

} // namespace

// Follows one challenge through its life: a resend that comes too early, too many wrong tries, an
// expired code and at last a verified one. The steps build on each other and keep the same id
// throughout.
TEST(EmulatorSignUp, RecoveryCodesWaitBetweenSendsExpireAndCapWrongTries) {
    EmulatorControl emulator;
    const QString recovery = "code-" + uniqueId() + "@example.com";
    auto send = [&](const Json& id) {
        return post(emulator, "/api/auth/signup-recovery/send",
                    {{"challengeId", id}, {"recoveryEmail", recovery.toStdString()}});
    };
    auto verify = [&](const Json& id, const std::string& code) {
        return post(
            emulator, "/api/auth/signup-recovery/verify",
            {{"challengeId", id}, {"code", code}, {"recoveryEmail", recovery.toStdString()}});
    };

    const auto first = send(nullptr);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const Json id = first.json()["challengeId"];
    // The id is read as an integer further down, so the test ends here if it is anything else.
    ASSERT_TRUE(id.is_number_integer());
    // What the emulator recorded as mailed must agree with what the route told the client,
    // including both times.
    const Json mailed = emulator.latestRecoveryCode(recovery);
    EXPECT_EQ(mailed["challengeId"], id);
    EXPECT_EQ(mailed["expiresAt"], first.json()["expiresAt"]);
    EXPECT_EQ(mailed["resendAvailableAt"], first.json()["resendAvailableAt"]);
    EXPECT_EQ(mailed["code"].get<std::string>().size(), 6u);

    const auto early = send(id);
    EXPECT_EQ(early.status, 429);
    const long long wait = early.json()["retryAfterSeconds"].get<long long>();
    // The wait is 60 seconds less what has passed since the first send, and the lower bound allows
    // a slow run 5 seconds. The message must name the same number as the field.
    EXPECT_GE(wait, 55);
    EXPECT_LE(wait, 60);
    EXPECT_EQ(early.json()["message"], std::to_string(wait) + "초 뒤에 재발송 가능합니다.");

    const std::string code = mailed["code"];
    // The code is random and might be "000000" itself, in which case the other constant is used,
    // so this one is surely wrong.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(verify(id, wrong).json()["message"], "인증번호가 일치하지 않습니다.");
    EXPECT_EQ(verify(id, code).status, 429) << "five wrong tries spend the code";

    // A resend keeps the challenge and starts a new code; one that expired at once is refused.
    emulator.setRecoveryCodeTiming(recovery, 0, 0);
    // The waiting time is now zero, so the resend passes right after the 429 above. The new code
    // also starts with a clean count: the answer below is that it expired, not that the tries are
    // used up.
    const auto resent = send(id);
    ASSERT_EQ(resent.status, 200);
    EXPECT_EQ(resent.json()["challengeId"], id);
    EXPECT_EQ(resent.json()["message"], "인증번호를 다시 보냈습니다.");
    EXPECT_EQ(verify(id, emulator.latestRecoveryCode(recovery)["code"]).json()["message"],
              "보조 이메일 인증이 만료되었습니다. 인증번호를 다시 받아주세요.");

    // The first number is how long a code is valid, the second the wait before a resend. It
    // applies to codes sent from now on, so another send is needed before a code can be verified.
    emulator.setRecoveryCodeTiming(recovery, 180, 0);
    ASSERT_EQ(send(id).status, 200);
    const std::string fresh = emulator.latestRecoveryCode(recovery)["code"];
    const auto verified = verify(id, fresh);
    ASSERT_EQ(verified.status, 200);
    EXPECT_FALSE(verified.json()["verificationToken"].get<std::string>().empty());
    // Repeating a successful verification returns the same token, so a client whose first reply
    // was lost can ask again.
    EXPECT_EQ(verify(id, fresh).json()["verificationToken"], verified.json()["verificationToken"]);
    // An id this far off belongs to no challenge, and the right code does not help without it.
    EXPECT_EQ(verify(id.get<long long>() + 100000, fresh).json()["message"],
              "먼저 인증번호를 받아주세요.");
}

TEST(EmulatorSignUp, StreamsItsStepsThenTheNewMailboxLogsInOverImap) {
    EmulatorControl emulator;
    const QString recovery = "owner-" + uniqueId() + "@example.com";
    const std::string domain = "t" + uniqueId().toStdString() + ".com";
    const std::string address = "boss@" + domain;
    const std::string password = "새 비밀번호 1";
    // This test verifies the same recovery address twice. With the usual wait between sends the
    // second code would be refused.
    emulator.setRecoveryCodeTiming(recovery, 180, 0);
    // Every byte a write of its own: splits inside each UTF-8 sequence and between CR and LF.
    emulator.planSignUpStream({{"email", address},
                               {"lineDelayMs", 0},
                               {"chunkBytes", 1},
                               {"chunkDelayMs", 0},
                               {"lineEnding", "\r\n"},
                               {"finalLineEnding", false}});

    const RawReply reply = rawPost(
        "/api/auth/signup", signUpBody(domain, verifiedRecovery(emulator, recovery), recovery));
    ASSERT_EQ(reply.status, 200) << reply.body().toStdString();
    EXPECT_TRUE(reply.head.contains("Content-Type: application/x-ndjson"));
    EXPECT_TRUE(reply.ended);
    // Proves that the plan reached the wire: if writes had been merged, some chunk would be longer
    // than one byte.
    EXPECT_TRUE(std::all_of(reply.chunks.begin(), reply.chunks.end(),
                            [](const QByteArray& chunk) { return chunk.size() == 1; }));
    const QByteArray body = reply.body();
    EXPECT_FALSE(body.endsWith("\r\n"));
    const QList<QByteArray> lines = body.split('\n');
    // Ten progress lines, that is five steps with a "running" and a "complete" line each, and the
    // final line. Since the last line has no line ending, the split leaves no empty entry after
    // it.
    ASSERT_EQ(lines.size(), 11);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r')) << i;
        // The split was at LF alone, so the CR is still at the end of the line and is cut off
        // before parsing.
        const Json step = Json::parse(lines[i].chopped(1).toStdString());
        EXPECT_EQ(step["type"], "progress");
        EXPECT_EQ(step["status"], i % 2 ? "complete" : "running");
    }
    EXPECT_EQ(Json::parse(lines[0].chopped(1).toStdString())["title"], "대표 계정 생성");
    EXPECT_EQ(Json::parse(lines.last().toStdString()),
              Json({{"type", "complete"}, {"email", address}}));

    // One login, no retry: "complete" waits until Dovecot has read the new user.
    mail::imap::ImapClient imap(dovecotImap());
    runTask(imap.connectToServer());
    EXPECT_NO_THROW(
        runTask(imap.login(QString::fromStdString(address), QString::fromStdString(password))));
    EXPECT_EQ(verifyStatus(emulator, address, password), 200);
    // The recovery address given at sign-up must now lead to exactly this one account.
    const auto found =
        post(emulator, "/api/auth/find-id/request", {{"recoveryEmail", recovery.toStdString()}});
    EXPECT_EQ(found.json()["accountCount"], 1);

    // The code is spent and the address taken.
    const Json again = signUpBody(domain, verifiedRecovery(emulator, recovery), recovery);
    // The body carries a newly verified code, so the refusal can only be about the address.
    const auto taken = post(emulator, "/api/auth/signup", again);
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.json()["message"],
              "이미 등록된 대표 메일 주소입니다. 로그인 또는 비밀번호 재설정을 이용해주세요.");
}

// Uses one sign-up body for all plans. That works because none of them gets as far as creating the
// mailbox, so the address stays free and the verification unused.
TEST(EmulatorSignUp, StreamPlansBreakTheReplyAsAskedAndCreateNothing) {
    EmulatorControl emulator;
    const QString recovery = "plans-" + uniqueId() + "@example.com";
    const std::string domain = "p" + uniqueId().toStdString() + ".com";
    const std::string address = "boss@" + domain;
    const Json body = signUpBody(domain, verifiedRecovery(emulator, recovery), recovery);

    struct Row {
        const char* name;
        Json plan;
        qsizetype lines; // -1: the reply breaks off
        std::string lastLine;
    };
    // "afterLines": 2 gives two progress lines and the error line, 3 in all. Custom lines are sent
    // as written if they are strings, even empty or invalid ones, and objects are serialized; the
    // empty one counts as a line, which makes 4. An empty last text means it is not compared.
    const std::vector<Row> rows{
        {"error line without a message",
         {{"error", {{"afterLines", 2}}}},
         3,
         R"({"type":"error"})"},
        {"end before the last line", {{"endAfterLines", 4}}, 4, ""},
        {"custom lines",
         {{"lines", {R"({"type":"progress"})", "", "not json", {{"type", "other"}}}}},
         4,
         R"({"type":"other"})"},
        {"dropped after 100 bytes", {{"dropAfterBytes", 100}}, -1, ""},
    };
    for (const Row& row : rows) {
        Json plan = row.plan;
        // The address ties the plan to the next sign-up that names it.
        plan["email"] = address;
        plan["lineDelayMs"] = 0;
        emulator.planSignUpStream(plan);
        const RawReply reply = rawPost("/api/auth/signup", body);
        EXPECT_EQ(reply.status, 200) << row.name;
        if (row.lines < 0) {
            EXPECT_FALSE(reply.ended) << row.name;
            // Exactly the planned number of body bytes arrived, and the closing chunk did not.
            EXPECT_EQ(reply.body().size(), 100) << row.name;
            continue;
        }
        EXPECT_TRUE(reply.ended) << row.name;
        // The final line feed is removed first, as "a\nb\n" would otherwise split into three
        // entries instead of two.
        const QList<QByteArray> lines = reply.body().chopped(1).split('\n');
        EXPECT_EQ(lines.size(), row.lines) << row.name;
        if (!row.lastLine.empty()) {
            EXPECT_EQ(lines.last().toStdString(), row.lastLine) << row.name;
        }
        // Without this line a client must not take the sign-up as done, so no broken stream may
        // contain it.
        EXPECT_FALSE(reply.body().contains(R"("type":"complete")")) << row.name;
    }

    // A stall holds the stream after its first bytes, then sends the rest.
    emulator.planSignUpStream({{"email", address},
                               {"lineDelayMs", 0},
                               {"stallAfterBytes", 10},
                               {"stallMs", 1200},
                               {"endAfterLines", 1}});
    const RawReply stalled = rawPost("/api/auth/signup", body);
    // A little less than the planned 1200 ms, to allow for timer inaccuracy.
    EXPECT_GE(stalled.elapsedMs, 1150);
    // The stall splits the single line in two: the first 10 bytes, and after the pause everything
    // else. With no chunk size in the plan there are no other splits.
    ASSERT_EQ(stalled.chunks.size(), 2);
    EXPECT_EQ(stalled.chunks[0].size(), 10);
    EXPECT_TRUE(stalled.ended);

    // The fault is matched by e-mail, since a sign-up has no token. It answers with plain JSON and
    // a status of its own, before any stream starts.
    emulator.addFault(
        {{"path", "/api/auth/signup"},
         {"email", address},
         {"status", 409},
         {"body", {{"message", "잠시 후 다시 시도해주세요."}, {"retryAfterSeconds", 30}}}});
    const auto busy = post(emulator, "/api/auth/signup", body);
    EXPECT_EQ(busy.status, 409);
    EXPECT_EQ(busy.json()["retryAfterSeconds"], 30);

    EXPECT_EQ(verifyStatus(emulator, address, body["password"].get<std::string>()), 401)
        << "no plan reached the mailbox step";
}

TEST(EmulatorSignUp, RefusesWhatTheServiceWouldBeforeStreaming) {
    EmulatorControl emulator;
    const QString recovery = "rules-" + uniqueId() + "@example.com";
    const std::string domain = "r" + uniqueId().toStdString() + ".com";
    // Not sent as it is. The refusals below do not use up the verification, so all rows can share
    // it.
    const Json valid = signUpBody(domain, verifiedRecovery(emulator, recovery), recovery);

    struct Row {
        const char* key;
        Json value;
        int status;
        std::string message;
    };
    // Each row spoils one field and leaves the others valid, so the message must come from the
    // rule for that field. An id given as the string "1" counts as missing and gets the message
    // about empty fields, while a wrong token is a 403. The last domain is well formed but already
    // in use, hence 409.
    for (const Row& row : std::vector<Row>{
             {"passwordConfirm", "other", 400, "비밀번호 확인이 일치하지 않습니다."},
             {"termsAccepted", false, 400, "이용약관 및 개인정보처리방침에 동의해주세요."},
             {"domain", "www." + domain, 400, "www를 제외한 도메인으로 입력해주세요."},
             {"domain", "a.c", 400, "올바른 도메인 주소를 입력해주세요."},
             {"localPart", "-boss", 400,
              "대표 메일 아이디는 영문 소문자, 숫자, 점(.), 하이픈(-), 밑줄(_)만 사용할 수 "
              "있습니다."},
             {"recoveryVerificationId", "1", 400,
              "사업자명, 도메인, 대표 메일 아이디, 비밀번호, 보조 이메일을 모두 입력해주세요."},
             {"recoveryVerificationToken", "forged", 403,
              "보조 이메일 인증을 완료해야 회원가입할 수 있습니다."},
             {"domain", "brindle.test", 409, "이미 다른 계정에서 사용 중인 도메인입니다."},
         }) {
        // A fresh copy for every row, so that changes do not add up and an earlier rule does not
        // answer for a later one.
        Json body = valid;
        body[row.key] = row.value;
        const auto reply = post(emulator, "/api/auth/signup", body);
        EXPECT_EQ(reply.status, row.status) << row.key << " " << row.value.dump();
        EXPECT_EQ(reply.json()["message"], row.message) << row.key << " " << row.value.dump();
    }
}
