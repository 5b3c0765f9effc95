#include "api/auth_api.h"

#include <QStringDecoder>

#include "api/http_failure.h"
#include "api/lenient_json.h"
#include "api/service_url.h"
#include "api/stream_lines.h"
#include "base/app_clock.h"

namespace brindle {

namespace {

// An integer as it is, else its text form read as a decimal integer: "60" passes, a
// real number such as 60.0 or a truth value does not.
std::optional<qint64> strictInteger(const Json& value) {
    if (value.is_number_integer())
        return readLenientInteger(value);
    if (value.is_null())
        return std::nullopt;
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                           : QString::fromStdString(value.dump());
    bool ok = false;
    const qint64 parsed = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// A member that must be text when present; null and absent give the fallback.
QString optionalText(const Json& body, const char* key, const QString& fallback) {
    const Json& value = jsonMember(body, key);
    if (value.is_null())
        return fallback;
    if (!value.is_string())
        throw AuthFormatError(std::string("unexpected kind of ") + key);
    return QString::fromStdString(value.get<std::string>());
}

Json verifyBody(const QString& email, const QString& password) {
    return {{"email", email.toStdString()}, {"password", password.toStdString()}};
}

Json reminderBody(const QString& recoveryEmail) {
    return {{"recoveryEmail", recoveryEmail.toStdString()}};
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// One line of the sign-up stream: true for "complete"; an "error" line raises its message.
bool readSignUpLine(const QString& line, const SignUpProgress& onProgress) {
    if (line.trimmed().isEmpty())
        return false;
    const Json object = AuthApi::parseJsonObject(line);
    const Json& type = jsonMember(object, "type");
    if (!type.is_string())
        return false;
    const std::string kind = type.get<std::string>();
    if (kind == "progress") {
        const Json& status = jsonMember(object, "status");
        onProgress(SignUpProgressStep{
            .step = optionalText(object, "step", QStringLiteral("setup")),
            .title = optionalText(object, "title", QStringLiteral("계정 설정 중")),
            .description = optionalText(object, "description", QString()),
            .isDone = status.is_string() && status.get<std::string>() == "complete"});
        return false;
    }
    if (kind == "error")
        throw AuthError(AuthApi::errorMessage(object));
    return kind == "complete";
}

} // namespace

AuthError::AuthError(QString message, std::optional<qint64> retryAfterSeconds)
    : m_message(std::move(message))
    , m_retryAfterSeconds(retryAfterSeconds)
    , m_utf8(m_message.toUtf8()) {}

QString AuthError::defaultMessage() {
    return QStringLiteral(
        "요청을 처리하지 못했습니다. 네트워크 연결을 확인한 뒤 다시 시도해주세요.");
}

QString AuthError::noSessionMessage() {
    return QStringLiteral("앱 로그인 세션을 만들지 못했습니다. 잠시 후 다시 시도해주세요.");
}

AuthApi::AuthApi(QString baseUrl, AuthTimeouts timeouts)
    : m_baseUrl(std::move(baseUrl))
    , m_timeouts(timeouts) {}

AuthApi::~AuthApi() = default;

ApiHttpClient& AuthApi::httpClient() {
    if (!m_httpClient)
        m_httpClient = std::make_unique<ApiHttpClient>();
    return *m_httpClient;
}

void AuthApi::close() {
    m_httpClient.reset();
}

Json AuthApi::decodeBody(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw AuthFormatError("reply body is not UTF-8");
    return parseJsonObject(text);
}

Json AuthApi::parseJsonObject(const QString& text) {
    const std::string utf8 = text.toStdString();
    Json parsed = Json::parse(utf8, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return Json::object();
    return parsed;
}

void AuthApi::checkResponse(int status, const Json& body) {
    if (status >= 200 && status <= 299)
        return;
    throw AuthError(errorMessage(body), retryAfterSeconds(body));
}

QString AuthApi::errorMessage(const Json& body) {
    const Json& message = jsonMember(body, "message");
    if (message.is_string()) {
        const QString trimmed = QString::fromStdString(message.get<std::string>()).trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return AuthError::defaultMessage();
}

std::optional<qint64> AuthApi::retryAfterSeconds(const Json& body) {
    return strictInteger(jsonMember(body, "retryAfterSeconds"));
}

qint64 AuthApi::readInt(const Json& body, const char* key) {
    return strictInteger(jsonMember(body, key)).value_or(0);
}

QDateTime AuthApi::readTime(const Json& body, const char* key) {
    const Json& value = jsonMember(body, key);
    if (!value.is_null() && !value.is_string())
        throw AuthFormatError(std::string("unexpected kind of ") + key);
    if (value.is_string()) {
        const QDateTime parsed = QDateTime::fromString(
            QString::fromStdString(value.get<std::string>()), Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed;
    }
    return AppClock::instance().now();
}

Json AuthApi::signUpRequestBody(const SignUpRequest& request) {
    Json body = Json::object();
    body["companyName"] = utf8(request.companyName);
    body["domain"] = utf8(request.domain);
    body["localPart"] = utf8(request.localPart);
    body["password"] = utf8(request.password);
    body["passwordConfirm"] = utf8(request.password);
    body["recoveryEmail"] = utf8(request.recoveryEmail);
    body["recoveryVerificationId"] = request.recoveryVerificationId;
    body["recoveryVerificationToken"] = utf8(request.recoveryVerificationToken);
    body["termsAccepted"] = request.termsAccepted;
    return body;
}

QString AuthApi::signUpIncompleteMessage() {
    return QStringLiteral("회원가입 완료 응답을 받지 못했습니다. 잠시 후 다시 시도해주세요.");
}

QCoro::Task<Json> AuthApi::post(QString path, Json body, HttpHeaders extraHeaders,
                                std::chrono::milliseconds timeout) {
    HttpRequest wire{.method = "POST",
                     .url = joinServicePath(path, m_baseUrl),
                     .headers = std::move(extraHeaders),
                     .body = QByteArray::fromStdString(body.dump()),
                     .timeout = timeout};
    wire.headers.insert("Content-Type", "application/json");
    const HttpResponse response = co_await httpClient().send(std::move(wire));
    Json decoded = decodeBody(response.body);
    checkResponse(response.status, decoded);
    co_return decoded;
}

QCoro::Task<AppLoginSession> AuthApi::verifyAppLogin(QString email, QString password) {
    HttpHeaders accept;
    accept.insert("Accept", "application/json");
    auto sent = post(QStringLiteral("/api/auth/app-login/verify"), verifyBody(email, password),
                     std::move(accept), m_timeouts.verify);
    const Json reply = co_await std::move(sent);
    const Json& token = jsonMember(jsonMember(reply, "session"), "token");
    if (!token.is_null() && !token.is_string())
        throw AuthFormatError("unexpected kind of session.token");
    const QString text =
        token.is_string() ? QString::fromStdString(token.get<std::string>()) : QString();
    if (text.isEmpty())
        throw AuthError(AuthError::noSessionMessage());
    co_return AppLoginSession{text};
}

QCoro::Task<IdReminderResult> AuthApi::requestIdReminder(QString recoveryEmail) {
    auto sent = post(QStringLiteral("/api/auth/find-id/request"), reminderBody(recoveryEmail), {},
                     m_timeouts.other);
    const Json reply = co_await std::move(sent);
    IdReminderResult result;
    result.maskedRecoveryEmail = optionalText(reply, "maskedRecoveryEmail", {});
    result.accountCount = readInt(reply, "accountCount");
    result.message =
        optionalText(reply, "message", QStringLiteral("아이디 안내 메일을 보냈습니다."));
    co_return result;
}

QCoro::Task<PasswordResetResult> AuthApi::requestPasswordReset(QString companyName, QString email) {
    const Json body = {{"email", utf8(email)}, {"companyName", utf8(companyName)}};
    auto sent =
        post(QStringLiteral("/api/auth/password-reset/request"), body, {}, m_timeouts.other);
    const Json reply = co_await std::move(sent);
    optionalText(reply, "maskedRecoveryEmail", {});
    co_return PasswordResetResult{
        optionalText(reply, "message", QStringLiteral("보조 이메일로 재설정 메일을 보냈습니다."))};
}

QCoro::Task<RecoveryCodeChallenge> AuthApi::sendRecoveryCode(std::optional<qint64> challengeId,
                                                             QString recoveryEmail) {
    const Json body = {{"challengeId", challengeId ? Json(*challengeId) : Json(nullptr)},
                       {"recoveryEmail", utf8(recoveryEmail)}};
    auto sent = post(QStringLiteral("/api/auth/signup-recovery/send"), body, {}, m_timeouts.other);
    const Json reply = co_await std::move(sent);
    co_return RecoveryCodeChallenge{.challengeId = readInt(reply, "challengeId"),
                                    .expiresAt = readTime(reply, "expiresAt"),
                                    .resendAvailableAt = readTime(reply, "resendAvailableAt")};
}

QCoro::Task<RecoveryCodeVerification> AuthApi::verifyRecoveryCode(qint64 challengeId, QString code,
                                                                  QString recoveryEmail) {
    const Json body = {
        {"challengeId", challengeId}, {"code", utf8(code)}, {"recoveryEmail", utf8(recoveryEmail)}};
    auto sent =
        post(QStringLiteral("/api/auth/signup-recovery/verify"), body, {}, m_timeouts.other);
    const Json reply = co_await std::move(sent);
    co_return RecoveryCodeVerification{.challengeId = readInt(reply, "challengeId"),
                                       .verificationToken =
                                           optionalText(reply, "verificationToken", {})};
}

QCoro::Task<> AuthApi::signUp(SignUpRequest request, SignUpProgress onProgress) {
    HttpRequest wire{.method = "POST",
                     .url = joinServicePath(QStringLiteral("/api/auth/signup"), m_baseUrl),
                     .headers = {},
                     .body = QByteArray::fromStdString(signUpRequestBody(request).dump()),
                     .timeout = m_timeouts.signUpHead};
    request.password.clear();
    // The password goes to the web API's own HTTPS origin or nowhere.
    if (!isServiceOrigin(wire.url, m_baseUrl))
        throw HttpFailure(HttpFailure::Kind::transfer,
                          QStringLiteral("sign-up refused outside the web API's HTTPS origin"));
    wire.headers.insert("Accept", "application/x-ndjson, application/json");
    wire.headers.insert("Content-Type", "application/json");
    // This object may be gone when the stream resumes: nothing below reads it.
    const std::chrono::milliseconds idle = m_timeouts.signUpIdle;
    auto opening = httpClient().openStream(std::move(wire));
    const std::unique_ptr<HttpBodyStream> stream = co_await std::move(opening);

    if (stream->status() < 200 || stream->status() > 299) {
        auto reading = stream->rest(idle);
        const QByteArray body = co_await std::move(reading);
        throw AuthError(errorMessage(decodeBody(body)));
    }

    Utf8StreamDecoder decoder;
    LineSplitter splitter;
    for (;;) {
        auto reading = stream->next(idle);
        const QByteArray piece = co_await std::move(reading);
        if (piece.isEmpty())
            break;
        const std::optional<QString> text = decoder.decode(piece);
        if (!text)
            throw AuthFormatError("sign-up stream is not UTF-8");
        for (const QString& line : splitter.push(*text)) {
            if (readSignUpLine(line, onProgress))
                co_return;
        }
    }
    if (!decoder.finish())
        throw AuthFormatError("sign-up stream is not UTF-8");
    if (const std::optional<QString> last = splitter.finish();
        last && readSignUpLine(*last, onProgress))
        co_return;
    throw AuthError(signUpIncompleteMessage());
}

} // namespace brindle
