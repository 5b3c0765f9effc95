#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace brindle::test {

using Json = nlohmann::ordered_json;

// Drives the service emulator's control surface (/__emulator/...) from tests, blocking
// in a local event loop. Uses the harness's CA; nothing here is shared with the client.
class EmulatorControl {
public:
    EmulatorControl();

    // A session token for the account (created from the mail users file when needed).
    QString openSession(const QString& email);
    void upsertAccount(const Json& description);
    void addFault(const Json& fault);
    void clearFaults();
    // What the emulator received on the path, oldest first; with a token, only the
    // requests that carried it.
    Json requests(const QString& path, const QString& token = {});
    // The requests on the path, from any session, whose query holds probe=<probe>: a fresh
    // probe picks a request out among those of tests that run alongside.
    Json probed(const QString& path, const QString& probe);

    // Sign-in, recovery and sign-up (what the routes "mail" goes to an outbox).
    void setAccountRecovery(const QString& email, const QString& recoveryEmail,
                            const QString& companyName);
    Json authMail(const QString& to);
    // The last code mailed to the address: challengeId, code, expiresAt, resendAvailableAt.
    Json latestRecoveryCode(const QString& recoveryEmail);
    void setRecoveryCodeTiming(const QString& recoveryEmail, int expiresInSeconds,
                               int resendAfterSeconds);
    // How the next sign-up of plan["email"] streams (tools/service-emulator/README.md).
    void planSignUpStream(const Json& plan);

    // Scheduled sends: changes behind the client; both give the stored overview.
    Json describeAutoSend(const QString& email, Json description);
    Json autoSendOverview(const QString& email);

    // The file drawer: seeds files (gives their listing), points one at the second
    // origin (gives {item, url}), and reads the uploads with their raw part headers.
    Json describeFiles(const QString& email, Json description);
    Json pointFileAtSecondOrigin(const QString& email, const QString& id, Json how = {});
    Json fileUploads(const QString& email);

    // The second origin: {httpUrl, httpsUrl}; bytes served there ({path, httpUrl,
    // httpsUrl}); the requests it received on a path, with their headers.
    Json secondOrigin();
    Json publishOnSecondOrigin(const QByteArray& bytes, const QString& contentType);
    Json secondOriginRequests(const QString& path);

    struct Reply {
        int status = 0;
        QByteArray body;
        QString error;
        QList<QPair<QByteArray, QByteArray>> headers;

        QByteArray header(const QByteArray& name) const;
        Json json() const;
    };
    // One request; redirects are not followed, so a test sees them.
    Reply send(const QByteArray& method, const QString& path, const QByteArray& body = {},
               const QByteArray& token = {},
               const QByteArray& contentType = QByteArrayLiteral("application/json"));
    // The same to an absolute address (the second origin).
    Reply sendTo(const QByteArray& method, const QString& url, const QByteArray& body = {},
                 const QList<QPair<QByteArray, QByteArray>>& headers = {});

    struct JsonReply {
        int status = 0;
        Json body; // null when the reply is not JSON
    };
    // A web API request as the client sends it: a JSON body (none when null), the token.
    JsonReply sendJson(const QByteArray& method, const QString& path, const Json& body,
                       const QString& token);

    // The mailbox routes' test state of the account: its folders that only one side has,
    // its overrides, quota, throttle and move jobs.
    Json mailbox(const QString& email);
    // A folder that only the web API lists (`side` "webApi", with its counts), or one that
    // only the mail server has until the client registers it (`side` "mailServer").
    void addOneSidedFolder(const QString& email, const QString& name, const QString& side,
                           int count = 0, int unreadCount = 0);
    // The unread count that the web API reports for one folder (a web API folder name).
    void overrideUnreadCount(const QString& email, const QString& folder, int unreadCount);
    void overrideSnippet(const QString& email, const QString& folder, quint32 remoteUid,
                         const QString& snippet);
    // Quota keys of the summary to send as given instead of the computed ones.
    void overrideQuota(const QString& email, const Json& quota);
    // Scripts ({"pendingPolls", "processingPolls", "outcome"}) of the account's next move
    // jobs, in order; then `fallback` (or the default) for the rest.
    void scriptMoveJobs(const QString& email, const Json& next, const Json& fallback = nullptr);
    // A new script for one job, counted from its next read.
    void scriptMoveJob(const QString& email, long long jobId, const Json& script);
    // A sync-all within `throttleMs` of the last accepted one answers 429 with the message.
    void throttleSyncAll(const QString& email, int throttleMs, const QString& message = {});

    QString baseUrl() const { return m_baseUrl; }

private:
    Json call(const QByteArray& method, const QString& path, const Json& body = nullptr);

    QString m_baseUrl;
};

} // namespace brindle::test
