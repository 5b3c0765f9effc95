/*
 * Follows ApiClient from the request it sends to the JSON or AppError it returns: headers, bodies
 * by method, query encoding, time limits, redirects and the wording of failures. Most tests script
 * a reply with fault(), run a call and compare its result, its failure through failureOf() or the
 * request the emulator logged. A fault serves a single request, so it is set just before the call
 * it is meant for. The last test uses a ScriptedServer, because it needs a plain HTTP listener and
 * the raw bytes of the request.
 */
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include "account/mail_signature_info.h"
#include "api/api_client.h"
#include "api/service_url.h"
#include "base/app_error.h"
#include "base/build_settings.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/failure_of.h"
#include "support/harness.h"
#include "support/run_task.h"
#include "support/scripted_server.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// ApiClient against the service emulator over HTTPS, with faults scoped to one session.
class ApiClientTest : public EmulatorSessionFixture {
protected:
    void SetUp() override { openSession("api"); }

    ApiClient client;
};

} // namespace

TEST_F(ApiClientTest, NamedRequestsReadTheAccountWithTheSessionHeaders) {
    emulator.upsertAccount(
        {{"email", account.address.toStdString()},
         {"settings", {{"user", {{"displayName", "홍길동"}}}}},
         {"signature", {{"enabled", true}, {"html", " <p>서명</p> "}, {"imageWidth", 1000}}},
         {"domainSetupAssistance", {{"request", {{"status", "pending"}}}}}});

    const Json overview = runTask(client.getAppSettings(token));
    EXPECT_EQ(overview["user"]["displayName"], "홍길동");
    // The seeded settings hold no email, so the emulator adds the account's address to the
    // overview it serves.
    EXPECT_EQ(overview["user"]["email"], account.address.toStdString());
    // The reply wraps the signature in an object, so the member is taken out before it is read.
    // The reader then trims the html and lowers the width 1000 to its limit of 720.
    const auto signature =
        MailSignatureInfo::fromJson(runTask(client.getSignature(token))["signature"]);
    EXPECT_TRUE(signature.enabled);
    EXPECT_EQ(signature.html, "<p>서명</p>");
    EXPECT_EQ(signature.imageWidth, 720);
    EXPECT_EQ(runTask(client.getDomainSetupAssistance(token))["request"]["status"], "pending");

    const Json sent = emulator.requests("/api/app/settings", token);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["method"], "GET");
    EXPECT_EQ(sent[0]["headers"]["accept"], "application/json");
    // The content type is sent even though a GET has no body, as the last check shows.
    EXPECT_EQ(sent[0]["headers"]["content-type"], "application/json");
    EXPECT_EQ(sent[0]["body"], "");
}

// The message is looked for in "message", then "error", then "notice.message". An absent or null
// member passes the search on, so a null message gives way to the error text. A member that is
// present decides even if it is unusable: an empty message or the number 5 leads to the default
// text and not to "error". Outer spaces are trimmed, and "login-required" in either of the first
// two becomes the expired message whatever the status is.
TEST_F(ApiClientTest, FailureRepliesTakeTheirMessageInOrder) {
    const QString fallback = AppError::defaultMessage();
    const struct {
        int status;
        Json body;
        const char* contentType;
        QString expected;
    } cases[] = {
        {403,
         {{"message", "login-required"}},
         "application/json",
         AppError::sessionExpiredMessage()},
        {502, {{"error", "login-required"}}, "application/json", AppError::sessionExpiredMessage()},
        {400,
         {{"message", "  폴더 이름이 너무 깁니다.  "}},
         "application/json",
         "폴더 이름이 너무 깁니다."},
        {409, {{"message", ""}, {"error", "conflict"}}, "application/json", fallback},
        {400, {{"message", nullptr}, {"error", "오류 코드"}}, "application/json", "오류 코드"},
        {422, {{"notice", {{"message", "공지 메시지"}}}}, "application/json", "공지 메시지"},
        {400, {{"message", 5}, {"error", "x"}}, "application/json", fallback},
        {400, {{"notice", "공지 메시지"}}, "application/json", fallback},
        // 401 is a status like any other here; only the account refresh says "expired".
        {401, {{"message", "세션이 없습니다."}}, "application/json", "세션이 없습니다."},
        {500, "<html><body>oops</body></html>", "text/html", fallback},
        {404, "", "application/json", fallback},
    };
    for (const auto& c : cases) {
        fault({{"path", "/api/app/settings"},
               {"status", c.status},
               {"body", c.body},
               {"contentType", c.contentType}});
        const AppError error = failureOf<AppError>(client.getAppSettings(token));
        EXPECT_EQ(error.message(), c.expected) << c.status << " " << c.body.dump();
        // The status is kept even where the text is just the default, so a caller can still tell
        // the cases apart.
        EXPECT_EQ(error.statusCode(), c.status) << c.body.dump();
    }
}

// With a success status, a body that can't be used is no failure. Html, an array, bare text,
// nothing and cut-off JSON all give {}, so callers can look up members without checking the kind
// first.
TEST_F(ApiClientTest, SuccessBodiesThatAreNoObjectGiveAnEmptyObject) {
    for (const char* body : {"<html>ok</html>", "[1, 2]", "\"text\"", "", "{\"a\": 1"}) {
        fault({{"path", "/api/app/settings"}, {"status", 200}, {"body", body}});
        EXPECT_EQ(runTask(client.getAppSettings(token)), Json::object()) << body;
    }
    // The bytes ff and fe never occur in valid UTF-8. They can't be put into the JSON text of a
    // fault, so the decoder is called directly.
    const QByteArray malformedUtf8 = "{\"name\": \"\xff\xfe\"}";
    EXPECT_EQ(ApiClient::decodeResponse(200, malformedUtf8), Json::object());
}

// Without a body, PATCH still sends "{}", while DELETE and POST send nothing. A method name that
// is not recognised goes out as POST. The comparison is case-sensitive, so "get" ends up as a POST
// too.
TEST_F(ApiClientTest, BodiesFollowTheMethod) {
    // No route: the emulator reads the request, logs it and answers 404.
    const QString path = QStringLiteral("/api/test/methods");
    // The columns are the method asked for, the body given, the method expected on the wire and
    // the body text expected there.
    const std::tuple<const char*, std::optional<Json>, const char*, const char*> cases[] = {
        {"PATCH", std::nullopt, "PATCH", "{}"},
        {"PUT", Json{{"enabled", true}, {"imageWidth", 420}}, "PUT",
         R"({"enabled":true,"imageWidth":420})"},
        {"DELETE", std::nullopt, "DELETE", ""},
        {"DELETE", Json{{"token", "device-1"}}, "DELETE", R"({"token":"device-1"})"},
        {"POST", std::nullopt, "POST", ""},
        {"get", std::nullopt, "POST", ""},
        {"SEND", Json{{"to", "a@b.test"}}, "POST", R"({"to":"a@b.test"})"},
    };
    for (const auto& [method, body, sentAs, sentBody] : cases)
        EXPECT_EQ(failureOf<AppError>(client.request(method, path, token, body)).statusCode(), 404)
            << method;

    const Json sent = emulator.requests(path, token);
    // The calls ran one after the other, so entry i of the log belongs to row i. The sizes are
    // compared first because the loop indexes both lists.
    ASSERT_EQ(sent.size(), std::size(cases));
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i]["method"], std::get<2>(cases[i])) << i;
        EXPECT_EQ(sent[i]["body"], std::get<3>(cases[i])) << i;
    }

    runTask(client.deletePushDevice(token, "device-1"));
    runTask(client.deletePushDevice(token, ""));
    const Json devices = emulator.requests("/api/app/push-devices", token);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]["body"], R"({"token":"device-1"})");
    EXPECT_EQ(devices[1]["body"], "{}") << "an empty push token leaves the member out";
}

TEST_F(ApiClientTest, TimeOutsAndBrokenConnectionsHaveNoStatus) {
    fault({{"path", "/api/app/settings"}, {"delayMs", 2000}});
    // The last argument shortens the wait to 300 ms, well below the 2000 ms the reply is held, so
    // the test doesn't have to sit out the normal limit.
    const AppError late =
        failureOf<AppError>(client.request("GET", "/api/app/settings", token, std::nullopt, 300ms));
    EXPECT_EQ(late.message(), AppError::timeoutMessage());
    EXPECT_FALSE(late.statusCode().has_value());

    fault({{"path", "/api/app/settings"}, {"dropConnection", true}});
    const AppError broken = failureOf<AppError>(client.getAppSettings(token));
    EXPECT_EQ(broken.message(), AppError::connectionMessage());
    EXPECT_FALSE(broken.statusCode().has_value());

    // Nothing listens on this port, so the connection is refused outright. It gives the same
    // message as a connection dropped midway, and in neither case is there a status.
    ApiClient nowhere(QStringLiteral("https://127.0.0.1:%1").arg(closedLoopbackPort()));
    const AppError refused = failureOf<AppError>(nowhere.getAppSettings(token));
    EXPECT_EQ(refused.message(), AppError::connectionMessage());
    EXPECT_FALSE(refused.statusCode().has_value());
}

TEST_F(ApiClientTest, ClosingTheClientEndsRequestsInFlight) {
    fault({{"path", "/api/app/settings"}, {"delayMs", 2000}});
    // Closes the client from the event loop while the call is still waiting. The call has to end
    // at that moment with a connection failure, long before the 2000 ms have passed.
    QTimer::singleShot(200, [this] { closeApiHttpClient(client); });
    const AppError closed = failureOf<AppError>(client.getAppSettings(token));
    EXPECT_EQ(closed.message(), AppError::connectionMessage());
    EXPECT_EQ(runTask(client.getAppSettings(token))["user"]["email"], account.address.toStdString())
        << "the next request makes a new HTTP client";
}

TEST_F(ApiClientTest, RedirectsCarryTheTokenOnlyWithinTheOrigin) {
    const QString base = emulator.baseUrl();
    // The signature route needs the session, so finding "signature" in the result proves that the
    // redirect was followed with the token.
    fault({{"path", "/api/app/settings"},
           {"redirectTo", (base + "/api/mailbox/signature").toStdString()}});
    EXPECT_TRUE(runTask(client.getAppSettings(token)).contains("signature"))
        << "a redirect within the origin keeps the session";

    // Another host name is enough to make another origin, even though it leads to the same
    // emulator. That is why the emulator can report what arrived there.
    QUrl other(base);
    other.setHost(QStringLiteral("localhost"));
    // A request without the token can't be found by its session. The random value in the query
    // identifies it in the log and keeps requests of other tests out.
    const QString probe = QUuid::createUuid().toString(QUuid::Id128);
    const QString elsewhere = other.toString() + "/api/app/settings?probe=" + probe;
    fault({{"path", "/api/app/settings"}, {"redirectTo", elsewhere.toStdString()}});
    const AppError away = failureOf<AppError>(client.getAppSettings(token));
    EXPECT_EQ(away.statusCode(), 401) << "the other origin saw no session";
    const Json arrived = emulator.probed("/api/app/settings", probe);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_FALSE(arrived[0]["headers"].contains("authorization"));
    // The host header shows that the request really came in through the other origin.
    EXPECT_EQ(arrived[0]["headers"]["host"], other.authority().toStdString());

    // A body is never handed to another origin: the redirect is refused.
    const QString secret = QUuid::createUuid().toString(QUuid::Id128);
    // A 307 asks for the same method and body again, so following it would hand the password to
    // the other origin. The client gives up with the connection message, and the probe value must
    // not show up in the log.
    fault({{"path", "/api/app/settings"},
           {"method", "PATCH"},
           {"status", 307},
           {"redirectTo", (other.toString() + "/api/app/settings?probe=" + secret).toStdString()}});
    const AppError refused = failureOf<AppError>(
        client.request("PATCH", "/api/app/settings", token, Json{{"password", "new-password"}}));
    EXPECT_EQ(refused.message(), AppError::connectionMessage());
    EXPECT_TRUE(emulator.probed("/api/app/settings", secret).empty());

    // See-other turns a POST into a bodiless GET, which may go elsewhere without the token.
    const QString seeOther = QUuid::createUuid().toString(QUuid::Id128);
    fault(
        {{"path", "/api/test/submit"},
         {"status", 303},
         {"redirectTo", (other.toString() + "/api/app/settings?probe=" + seeOther).toStdString()}});
    // The outcome of the call doesn't matter beyond being a failure, since the target refuses a
    // request without a session. What was logged is the point.
    failureOf<AppError>(
        client.request("POST", "/api/test/submit", token, Json{{"password", "pw"}}));
    const Json followed = emulator.probed("/api/app/settings", seeOther);
    ASSERT_EQ(followed.size(), 1u);
    EXPECT_EQ(followed[0]["method"], "GET");
    EXPECT_EQ(followed[0]["body"], "");
    EXPECT_FALSE(followed[0]["headers"].contains("authorization"));
}

TEST_F(ApiClientTest, AFolderNameArrivesAsOneQueryValue) {
    // The characters have a meaning of their own in a URL: a raw '&' would start another
    // parameter, '#' would end the query and '+' could be read as a space. Two parameters on
    // arrival show that the name was escaped as one value.
    const QString folder = QStringLiteral("거래처 & 견적 + #1 = A/B");
    // Supplies a plain empty object, so the test depends on the request alone and not on what a
    // mailbox holds.
    fault({{"path", "/api/mailbox"}, {"status", 200}, {"body", "{}"}});
    runTask(client.request("GET", withQuery("/api/mailbox", {{"folder", folder}, {"page", "2"}}),
                           token));
    const Json sent = emulator.requests("/api/mailbox", token);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["query"].size(), 2u) << sent[0]["query"].dump();
    EXPECT_EQ(sent[0]["query"]["folder"], folder.toStdString());
    EXPECT_EQ(sent[0]["query"]["page"], "2");
}

// Logging out reports no failure, be it a session already ended or a server that can't be reached.
// A task that threw would end the test at that line.
TEST_F(ApiClientTest, LogoutEndsTheSessionAndNeverFails) {
    runTask(client.logoutAppSession(token));
    const AppError expired = failureOf<AppError>(client.getAppSettings(token));
    EXPECT_EQ(expired.statusCode(), 401);
    EXPECT_EQ(expired.message(), AppError::sessionExpiredMessage());

    runTask(client.logoutAppSession(token)); // now refused with 401, still quiet
    ApiClient nowhere(QStringLiteral("https://127.0.0.1:%1").arg(closedLoopbackPort()));
    runTask(nowhere.logoutAppSession(token));
    // The third logout went to the port without a listener, so the emulator saw two.
    EXPECT_EQ(emulator.requests("/api/auth/app-login/logout", token).size(), 2u);
}

// The base address is plain HTTP, so the token given to the call must not leave the client, while
// the request itself still works.
TEST(ApiClientOrigin, APlainHttpBaseGetsNoToken) {
    ScriptedServer server(ScriptedServer::Mode::plain);
    // The content length 11 is the exact size of {"ok":true}; it has to change together with the
    // body.
    server
        .expect("^GET /api/app/settings HTTP/1\\.1$",
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n"
                "Connection: close\r\n\r\n{\"ok\":true}")
        .close();
    ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    EXPECT_EQ(runTask(client.getAppSettings("t0k3n")), (Json{{"ok", true}}));
    // The empty line ends the request headers. Waiting for it matters because the checks for
    // absent text would pass on a request received in part.
    ASSERT_TRUE(waitUntil([&] { return server.received().contains("\r\n\r\n"); }));
    // Header names may come in any case, so everything is lowered before the search. The token has
    // no capitals and would still be found.
    const QByteArray request = server.received().toLower();
    EXPECT_TRUE(request.contains("\r\naccept: application/json\r\n")) << request.constData();
    EXPECT_FALSE(request.contains("authorization")) << request.constData();
    EXPECT_FALSE(request.contains("t0k3n")) << request.constData();
}
