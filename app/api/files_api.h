#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "api/api_http_client.h"
#include "base/app_error.h"
#include "base/build_settings.h"
#include "base/json.h"

namespace brindle {

// Every failure of the file storage: the Korean text to show, and the HTTP status when a
// reply arrived.
class FilesApiError : public AppError {
public:
    using AppError::AppError;

    std::optional<int> status() const { return statusCode(); }

    static QString listMessage();
    static QString shareMessage();
    static QString uploadTimeoutMessage();
};

// One file to upload, held whole in memory.
struct FileUpload {
    QByteArray bytes;
    QString fileName;
    QString mimeType;
};

// One stored file as the list gives it.
struct StoredFileInfo {
    QString id;
    QString name = QStringLiteral("file");
    QString mimeType = QStringLiteral("application/octet-stream");
    qint64 sizeBytes = 0;
    QString source = QStringLiteral("mail");
    QString direction = QStringLiteral("inbound");
    bool isImage = false;
    std::optional<QDateTime> createdAt;
    QString downloadUrl;
    std::optional<QString> previewUrl;
    std::optional<QString> subject;
    QString shareAccess = QStringLiteral("owner");
    bool shareEnabled = false;
    std::optional<QString> shareUrl;

    static StoredFileInfo fromJson(const Json& json);
    // Turning sharing off ends the link; turning it on keeps the old link when the
    // server gave no new one.
    StoredFileInfo withShare(const QString& access, bool enabled,
                             const std::optional<QString>& url) const;
    bool operator==(const StoredFileInfo&) const = default;
};

// One page of the list with the storage totals.
struct FilePage {
    static constexpr qint64 kDefaultQuotaBytes = 10'737'418'240;

    QList<StoredFileInfo> items;
    int page = 1;
    int pageSize = 60;
    bool hasMore = false;
    int totalCount = 0;
    int mailAttachmentCount = 0;
    qint64 mailAttachmentBytes = 0;
    int manualFileCount = 0;
    qint64 manualFileBytes = 0;
    qint64 quotaBytes = kDefaultQuotaBytes;
    qint64 quotaUsedBytes = 0;
    double quotaUsagePercent = 0.0;

    static FilePage fromJson(const Json& json);
    FilePage withItems(QList<StoredFileInfo> newItems) const;
};

// The share state of one file.
struct FileShareInfo {
    QString access = QStringLiteral("owner");
    bool enabled = false;
    std::optional<QString> url;

    static FileShareInfo fromJson(const Json& json);
};

struct FilesApiTimeouts {
    std::chrono::milliseconds fetch{30000};
    std::chrono::milliseconds share{30000};
    std::chrono::milliseconds remove{45000};
    std::chrono::milliseconds download{90000};
    // Until the head of the reply.
    std::chrono::milliseconds upload{90000};
};

// The file storage of the account over the web API. It has its own HTTP client and its
// own error handling; the token comes with each call and goes only to the web API's
// HTTPS origin, never after a redirect elsewhere.
class FilesApi {
public:
    explicit FilesApi(QString baseUrl = BuildSettings::apiBaseUrl(),
                      FilesApiTimeouts timeouts = {});
    ~FilesApi();
    FilesApi(const FilesApi&) = delete;
    FilesApi& operator=(const FilesApi&) = delete;

    QCoro::Task<FilePage> fetchPage(QString token, QString filter, QString searchText, int page = 1,
                                    int pageSize = 60);
    QCoro::Task<> uploadFile(QString token, FileUpload upload, UploadProgress progress = {});
    QCoro::Task<> deleteFiles(QString token, bool all, QStringList itemIds);
    QCoro::Task<FileShareInfo> updateShare(QString token, QString fileId, QString access,
                                           bool enabled);
    QCoro::Task<QByteArray> downloadFile(QString token, QString downloadUrl);

    // The reply as a JSON object, or FilesApiError for a status outside 200 to 299.
    static Json decodeReply(int status, const QByteArray& body);

    void close();

private:
    ApiHttpClient& httpClient();
    HttpRequest request(QByteArray method, const QString& address, const QString& token,
                        bool json) const;
    // One request under its time-out, its failures turned into FilesApiError.
    QCoro::Task<HttpResponse> withTimeout(HttpRequest request, std::chrono::milliseconds timeout);

    QString m_baseUrl;
    FilesApiTimeouts m_timeouts;
    std::unique_ptr<ApiHttpClient> m_httpClient;
};

} // namespace brindle
