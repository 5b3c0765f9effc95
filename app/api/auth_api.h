#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include "api/api_http_client.h"
#include "base/build_settings.h"
#include "base/json.h"

namespace brindle {

// A refusal of the sign-in or recovery endpoints: the text to show, unchanged, and how
// long the server asks the user to wait, when it says.
class AuthError : public std::exception {
public:
    explicit AuthError(QString message, std::optional<qint64> retryAfterSeconds = std::nullopt);

    const QString& message() const { return m_message; }
    std::optional<qint64> retryAfterSeconds() const { return m_retryAfterSeconds; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    static QString defaultMessage();
    static QString noSessionMessage();

private:
    QString m_message;
    std::optional<qint64> m_retryAfterSeconds;
    QByteArray m_utf8;
};

// A reply whose body is not UTF-8, or whose values have the wrong kind.
class AuthFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AppLoginSession {
    // Never empty.
    QString token;
};

struct IdReminderResult {
    QString maskedRecoveryEmail;
    qint64 accountCount = 0;
    QString message;
};

// How long each kind of request may take; tests shorten them.
struct AuthTimeouts {
    std::chrono::milliseconds verify{15000};
    std::chrono::milliseconds other{30000};
};

// The client of the sign-in and recovery endpoints; it never sends the session token.
// A time-out or a broken exchange reaches the caller as the HTTP client's HttpFailure.
class AuthApi {
public:
    explicit AuthApi(QString baseUrl = BuildSettings::apiBaseUrl(),
                     AuthTimeouts timeouts = AuthTimeouts());
    ~AuthApi();

    ApiHttpClient& httpClient();
    // Closes the HTTP client when one was created.
    void close();

    QCoro::Task<AppLoginSession> verifyAppLogin(QString email, QString password);
    QCoro::Task<IdReminderResult> requestIdReminder(QString recoveryEmail);

    // A JSON object from the reply; an empty one for anything else.
    static Json decodeBody(const QByteArray& body);
    static Json parseJsonObject(const QString& text);
    static void checkResponse(int status, const Json& body);
    static QString errorMessage(const Json& body);
    static std::optional<qint64> retryAfterSeconds(const Json& body);
    static qint64 readInt(const Json& body, const char* key);

private:
    QCoro::Task<Json> post(QString path, Json body, HttpHeaders extraHeaders,
                           std::chrono::milliseconds timeout);

    QString m_baseUrl;
    AuthTimeouts m_timeouts;
    std::unique_ptr<ApiHttpClient> m_httpClient;
};

} // namespace brindle
