/*
 * Sends JSON requests and turns each outcome into the reply's JSON or an AppError. request()
 * builds the URL and headers, picks the time-out and body by method, and awaits the HTTP client.
 * Transport failures become an AppError without a status, while a reply with any HTTP status goes
 * to decodeResponse, which returns 2xx replies and throws for the rest. Between calls only the
 * base URL and the HTTP client are kept.
 */
#include "api/api_client.h"

#include "api/http_failure.h"
#include "api/lenient_json.h"
#include "api/service_url.h"
#include "base/app_error.h"

namespace brindle {

using namespace std::chrono_literals;

namespace {

constexpr auto kGetTimeout = 20s;
constexpr auto kOtherTimeout = 30s;

// The first of message, error and notice.message that is present ends the search.
const Json& errorText(const Json& reply) {
    const Json& message = jsonMember(reply, "message");
    if (!message.is_null())
        return message;
    const Json& error = jsonMember(reply, "error");
    if (!error.is_null())
        return error;
    return jsonMember(jsonMember(reply, "notice"), "message");
}

} // namespace

ApiClient::ApiClient(QString baseUrl)
    : m_baseUrl(std::move(baseUrl)) {}

ApiClient::~ApiClient() = default;

QUrl ApiClient::uri(const QString& path) const {
    // Joined as text; a path that forgot its slash must not become part of the host.
    return joinServicePath(path, m_baseUrl);
}

HttpHeaders ApiClient::headers(const QUrl& url, const QString& token) const {
    HttpHeaders headers = bearerHeaderFor(url, token, m_baseUrl);
    headers.insert("Accept", "application/json");
    headers.insert("Content-Type", "application/json");
    return headers;
}

ApiHttpClient& ApiClient::httpClient() {
    // Created on first use, and again after close(), so a closed client can still be used.
    if (!m_httpClient)
        m_httpClient = std::make_unique<ApiHttpClient>();
    return *m_httpClient;
}

void ApiClient::close() {
    // Destroying the HTTP client aborts its unfinished replies; a request still waiting on one
    // then fails with the connection message.
    m_httpClient.reset();
}

// The parameters are taken by value because they must live in the coroutine frame across the
// await.
QCoro::Task<Json> ApiClient::request(QString method, QString path, QString token,
                                     std::optional<Json> body,
                                     std::optional<std::chrono::milliseconds> timeout) {
    const QUrl url = uri(path);
    HttpRequest wire{.url = url, .headers = headers(url, token)};
    auto encoded = [](const Json& json) { return QByteArray::fromStdString(json.dump()); };
    // The comparison is case-sensitive, so "get" would go out as POST.
    if (method == QLatin1String("GET")) {
        wire.method = "GET";
        wire.timeout = timeout.value_or(kGetTimeout);
    } else {
        wire.timeout = timeout.value_or(kOtherTimeout);
        if (method == QLatin1String("PATCH") || method == QLatin1String("PUT")) {
            wire.method = method.toLatin1();
            // Without a body these two methods send an empty JSON object, whereas POST and DELETE
            // leave the body unset.
            wire.body = encoded(body.value_or(Json::object()));
        } else {
            wire.method = method == QLatin1String("DELETE") ? "DELETE" : "POST";
            if (body)
                wire.body = encoded(*body);
        }
    }
    HttpResponse response;
    try {
        response = co_await httpClient().send(std::move(wire));
    } catch (const HttpFailure& failure) {
        if (failure.kind() == HttpFailure::Kind::timeout)
            throw AppError(AppError::timeoutMessage());
        throw AppError(AppError::connectionMessage());
    }
    co_return decodeResponse(response.status, response.body);
}

Json ApiClient::decodeResponse(int status, const QByteArray& body) {
    const Json reply = replyObject(body);
    if (status >= 200 && status <= 299)
        return reply;
    // May refer into reply, which therefore has to outlive it.
    const Json& text = errorText(reply);
    QString message = AppError::defaultMessage();
    // A message that is not text, or is blank after trimming, keeps the default text; the error
    // member is not tried instead.
    if (text.is_string()) {
        const QString trimmed = QString::fromStdString(text.get<std::string>()).trimmed();
        if (!trimmed.isEmpty())
            message = messageForErrorCode(trimmed);
    }
    // The status travels along because callers branch on it, as refreshAccount does for 401.
    throw AppError(message, status);
}

QString ApiClient::messageForErrorCode(const QString& code) {
    if (code == QLatin1String("login-required"))
        return AppError::sessionExpiredMessage();
    return code;
}

} // namespace brindle
