#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include "api/api_http_client.h"
#include "base/build_settings.h"
#include "base/json.h"

namespace brindle {

// The client of the service's web API. It holds no session: the token comes with each
// call. Every failure reaches the caller as AppError, whose message is the text to show.
class ApiClient {
public:
    explicit ApiClient(QString baseUrl = BuildSettings::apiBaseUrl());
    ~ApiClient();

    // GET, PATCH, PUT and DELETE go out as such, any other method text as POST.
    QCoro::Task<Json> request(QString method, QString path, QString token,
                              std::optional<Json> body = std::nullopt,
                              std::optional<std::chrono::milliseconds> timeout = std::nullopt);

    QUrl uri(const QString& path) const;
    // The session token rides along only to the API's own HTTPS origin.
    HttpHeaders headers(const QUrl& url, const QString& token) const;
    ApiHttpClient& httpClient();
    void close();

    static Json decodeResponse(int status, const QByteArray& body);
    static QString messageForErrorCode(const QString& code);

    // The named requests, one source file per endpoint group.
    // /api/app/ (app_endpoints.cpp)
    QCoro::Task<Json> getAppSettings(QString token);
    QCoro::Task<Json> deletePushDevice(QString token, QString pushToken);
    // /api/mailbox/ (mailbox_endpoints.cpp)
    QCoro::Task<Json> getSignature(QString token);
    QCoro::Task<Json> getDomainSetupAssistance(QString token);
    // The folders with their counts, the quota, and a short first page of all mail.
    QCoro::Task<Json> fetchMailboxSummary(QString token);
    // One page's messages of the folder (a web API folder name), for their snippets.
    QCoro::Task<Json> fetchMailboxPage(QString token, QString folder, int page, int pageSize);
    // With `force`, the service reads the folders afresh instead of its cached counts.
    QCoro::Task<Json> getFolderStatus(QString token, QString folder, bool force);
    QCoro::Task<Json> requestFolderCreate(QString token, QString name);
    // The folder by its key, and its name for a folder the service knows by name only.
    QCoro::Task<Json> requestFolderDelete(QString token, QString key, QString name);
    // Queues a move of messages as a job of the service; `body` as the mailbox sends it.
    QCoro::Task<Json> requestMailboxMove(QString token, Json body);
    QCoro::Task<Json> getMoveJob(QString token, qint64 jobId);
    QCoro::Task<Json> requestMoveUndo(QString token, qint64 jobId, QString restoreFolder);
    // The service re-reads the whole mailbox; slow, so it may take up to 180 s.
    QCoro::Task<Json> requestMailboxSyncAll(QString token);
    QCoro::Task<Json> getAutoSendSettings(QString token);
    // `settings` whole, as AutoSendSettings::toJson gives it.
    QCoro::Task<Json> postAutoSendSettings(QString token, Json settings);
    QCoro::Task<Json> patchAutoSendLogPageSize(QString token, int size);
    // /api/auth/ (auth_endpoints.cpp). Never fails: signing out goes on whatever the
    // server says.
    QCoro::Task<> logoutAppSession(QString token);

private:
    QString m_baseUrl;
    std::unique_ptr<ApiHttpClient> m_httpClient;
};

} // namespace brindle
