#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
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

struct PasswordResetResult {
    QString message;
};

struct RecoveryCodeChallenge {
    qint64 challengeId = 0;
    // When the code stops being accepted, and from when another may be asked for.
    QDateTime expiresAt;
    QDateTime resendAvailableAt;
};

struct RecoveryCodeVerification {
    qint64 challengeId = 0;
    QString verificationToken;
};

// What the sign-up screen sends, exactly as it is sent.
struct SignUpRequest {
    QString companyName;
    QString domain;
    QString localPart;
    QString password;
    QString recoveryEmail;
    qint64 recoveryVerificationId = 0;
    QString recoveryVerificationToken;
    bool termsAccepted = false;
};

// One progress line of the sign-up stream; a later step with the same key replaces it.
struct SignUpProgressStep {
    QString step;
    QString title;
    QString description;
    bool isDone = false;

    friend bool operator==(const SignUpProgressStep&, const SignUpProgressStep&) = default;
};

// The new account that the sign-up screen hands to the login screen, which signs in
// with it at once.
struct SignUpResult {
    QString email;
    QString password;
};

using SignUpProgress = std::function<void(const SignUpProgressStep&)>;

// How long each kind of request may take; tests shorten them.
struct AuthTimeouts {
    std::chrono::milliseconds verify{15000};
    std::chrono::milliseconds other{30000};
    // Until the head of the sign-up reply; its stream then runs as long as bytes keep
    // coming, and fails once none has come for `signUpIdle` (on the app clock).
    std::chrono::milliseconds signUpHead{45000};
    std::chrono::milliseconds signUpIdle{120000};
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
    QCoro::Task<PasswordResetResult> requestPasswordReset(QString companyName, QString email);
    // No challenge id asks for a first code; the previous one asks for a new code.
    QCoro::Task<RecoveryCodeChallenge> sendRecoveryCode(std::optional<qint64> challengeId,
                                                        QString recoveryEmail);
    QCoro::Task<RecoveryCodeVerification> verifyRecoveryCode(qint64 challengeId, QString code,
                                                             QString recoveryEmail);
    // Completes once the service reports the account made; `onProgress` sees each
    // progress line as it arrives. A refusal, an error line or a stream that ends early
    // is an AuthError; a stalled or broken stream an HttpFailure; bytes that are not
    // UTF-8 an AuthFormatError.
    QCoro::Task<> signUp(SignUpRequest request, SignUpProgress onProgress);

    // A JSON object from the reply; an empty one for anything else.
    static Json decodeBody(const QByteArray& body);
    static Json parseJsonObject(const QString& text);
    static void checkResponse(int status, const Json& body);
    static QString errorMessage(const Json& body);
    static std::optional<qint64> retryAfterSeconds(const Json& body);
    static qint64 readInt(const Json& body, const char* key);
    // An ISO 8601 time (local when it names no zone); now when absent, null or unreadable.
    static QDateTime readTime(const Json& body, const char* key);
    // The sign-up body in the order the service expects, the password twice.
    static Json signUpRequestBody(const SignUpRequest& request);
    static QString signUpIncompleteMessage();

private:
    QCoro::Task<Json> post(QString path, Json body, HttpHeaders extraHeaders,
                           std::chrono::milliseconds timeout);

    QString m_baseUrl;
    AuthTimeouts m_timeouts;
    std::unique_ptr<ApiHttpClient> m_httpClient;
};

} // namespace brindle

Q_DECLARE_METATYPE(brindle::SignUpResult)
