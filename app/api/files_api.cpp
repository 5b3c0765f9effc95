#include "api/files_api.h"

#include "api/http_failure.h"
#include "api/lenient_json.h"
#include "api/service_url.h"

namespace brindle {

namespace {

const QString kFilesPath = QStringLiteral("/api/mailbox/files");

QString textOr(const Json& value, const QString& fallback) {
    if (value.is_null())
        return fallback;
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QString accessOf(const Json& value) {
    return value.is_string() && value.get<std::string>() == "public" ? QStringLiteral("public")
                                                                     : QStringLiteral("owner");
}

bool isTrue(const Json& value) {
    return value.is_boolean() && value.get<bool>();
}

std::optional<QDateTime> dateTimeOf(const Json& value) {
    const QDateTime parsed = QDateTime::fromString(textOr(value, {}), Qt::ISODateWithMs);
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

int intOf(const Json& value, int fallback = 0) {
    return static_cast<int>(readLenientInt(value, fallback));
}

QByteArray encoded(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

Json deleteBody(bool all, const QStringList& itemIds) {
    if (all)
        return Json{{"all", true}};
    Json ids = Json::array();
    for (const QString& id : itemIds)
        ids.push_back(id.toStdString());
    return Json{{"itemIds", ids}};
}

// The object under `key` of a reply, or the request's own failure.
Json objectMember(const Json& reply, const char* key, const QString& failure) {
    const Json& member = jsonMember(reply, key);
    if (!member.is_object())
        throw FilesApiError(failure);
    return member;
}

Json shareBody(bool enabled, const QString& access) {
    Json body = Json::object();
    body["enabled"] = enabled;
    body["access"] = access == QLatin1String("public") ? "public" : "owner";
    return body;
}

} // namespace

QString FilesApiError::listMessage() {
    return QStringLiteral("파일 목록을 불러오지 못했습니다.");
}

QString FilesApiError::shareMessage() {
    return QStringLiteral("공유 설정을 저장하지 못했습니다.");
}

QString FilesApiError::uploadTimeoutMessage() {
    return QStringLiteral("파일 업로드 시간이 초과되었습니다.");
}

StoredFileInfo StoredFileInfo::fromJson(const Json& json) {
    StoredFileInfo file;
    file.id = textOr(jsonMember(json, "id"), {});
    file.name = textOr(jsonMember(json, "name"), file.name);
    file.mimeType = textOr(jsonMember(json, "mimeType"), file.mimeType);
    file.sizeBytes = readLenientInt(jsonMember(json, "sizeBytes"));
    file.source = textOr(jsonMember(json, "source"), file.source);
    file.direction = textOr(jsonMember(json, "direction"), file.direction);
    file.isImage = isTrue(jsonMember(json, "isImage"));
    file.createdAt = dateTimeOf(jsonMember(json, "createdAt"));
    file.downloadUrl = textOr(jsonMember(json, "downloadUrl"), {});
    file.previewUrl = readOptionalText(jsonMember(json, "previewUrl"));
    file.subject = readOptionalText(jsonMember(json, "subject"));
    file.shareAccess = accessOf(jsonMember(json, "shareAccess"));
    file.shareEnabled = isTrue(jsonMember(json, "shareEnabled"));
    file.shareUrl = readOptionalText(jsonMember(json, "shareUrl"));
    return file;
}

StoredFileInfo StoredFileInfo::withShare(const QString& access, bool enabled,
                                         const std::optional<QString>& url) const {
    StoredFileInfo copy = *this;
    copy.shareAccess = access;
    copy.shareEnabled = enabled;
    copy.shareUrl = enabled ? (url ? url : shareUrl) : std::nullopt;
    return copy;
}

FilePage FilePage::fromJson(const Json& json) {
    FilePage page;
    const Json& items = jsonMember(json, "items");
    if (items.is_array()) {
        for (const Json& element : items) {
            if (!element.is_object())
                continue;
            StoredFileInfo file = StoredFileInfo::fromJson(element);
            if (!file.id.isEmpty())
                page.items.append(std::move(file));
        }
    }
    page.page = intOf(jsonMember(json, "page"), 1);
    page.pageSize = intOf(jsonMember(json, "pageSize"), 60);
    page.hasMore = isTrue(jsonMember(json, "hasMore"));
    page.totalCount = intOf(jsonMember(json, "totalCount"));
    page.mailAttachmentCount = intOf(jsonMember(json, "mailAttachmentCount"));
    page.mailAttachmentBytes = readLenientInt(jsonMember(json, "mailAttachmentBytes"));
    page.manualFileCount = intOf(jsonMember(json, "manualFileCount"));
    page.manualFileBytes = readLenientInt(jsonMember(json, "manualFileBytes"));
    page.quotaBytes = readLenientInt(jsonMember(json, "quotaBytes"), kDefaultQuotaBytes);
    page.quotaUsedBytes = readLenientInt(jsonMember(json, "quotaUsedBytes"));
    page.quotaUsagePercent = readLenientDouble(jsonMember(json, "quotaUsagePercent"));
    return page;
}

FilePage FilePage::withItems(QList<StoredFileInfo> newItems) const {
    FilePage copy = *this;
    copy.items = std::move(newItems);
    return copy;
}

FileShareInfo FileShareInfo::fromJson(const Json& json) {
    return FileShareInfo{.access = accessOf(jsonMember(json, "access")),
                         .enabled = isTrue(jsonMember(json, "enabled")),
                         .url = readOptionalText(jsonMember(json, "url"))};
}

FilesApi::FilesApi(QString baseUrl, FilesApiTimeouts timeouts)
    : m_baseUrl(std::move(baseUrl))
    , m_timeouts(timeouts) {}

FilesApi::~FilesApi() = default;

void FilesApi::close() {
    m_httpClient.reset();
}

ApiHttpClient& FilesApi::httpClient() {
    if (!m_httpClient)
        m_httpClient = std::make_unique<ApiHttpClient>();
    return *m_httpClient;
}

HttpRequest FilesApi::request(QByteArray method, const QString& address, const QString& token,
                              bool json) const {
    const QUrl url = resolveServiceUrl(address, m_baseUrl);
    HttpRequest wire{
        .method = std::move(method), .url = url, .headers = bearerHeaderFor(url, token, m_baseUrl)};
    if (json) {
        wire.headers.insert("Accept", "application/json");
    }
    return wire;
}

QCoro::Task<HttpResponse> FilesApi::withTimeout(HttpRequest request,
                                                std::chrono::milliseconds timeout) {
    request.timeout = timeout;
    try {
        auto task = httpClient().send(std::move(request));
        HttpResponse response = co_await task;
        co_return response;
    } catch (const HttpFailure& failure) {
        if (failure.kind() == HttpFailure::Kind::timeout)
            throw FilesApiError(AppError::timeoutMessage());
        throw FilesApiError(AppError::connectionMessage());
    }
}

Json FilesApi::decodeReply(int status, const QByteArray& body) {
    const Json reply = replyObject(body);
    if (status >= 200 && status <= 299)
        return reply;
    const Json& message = jsonMember(reply, "message");
    QString text;
    if (!message.is_null())
        text = textOr(message, {}).trimmed();
    throw FilesApiError(text.isEmpty() ? AppError::defaultMessage() : text, status);
}

QCoro::Task<FilePage> FilesApi::fetchPage(QString token, QString filter, QString searchText,
                                          int page, int pageSize) {
    QList<std::pair<QString, QString>> query{
        {QStringLiteral("filter"), filter},
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("pageSize"), QString::number(pageSize)}};
    const QString search = searchText.trimmed();
    if (!search.isEmpty())
        query.append({QStringLiteral("q"), search});
    HttpRequest wire = request("GET", withQuery(kFilesPath, query), token, true);
    auto task = withTimeout(std::move(wire), m_timeouts.fetch);
    const HttpResponse response = co_await task;
    const Json reply = decodeReply(response.status, response.body);
    co_return FilePage::fromJson(objectMember(reply, "snapshot", FilesApiError::listMessage()));
}

QCoro::Task<> FilesApi::uploadFile(QString token, FileUpload upload, UploadProgress progress) {
    HttpRequest wire = request("POST", kFilesPath, token, true);
    wire.timeout = m_timeouts.upload;
    QList<HttpFormFile> files{HttpFormFile{.fieldName = "files",
                                           .fileName = upload.fileName,
                                           .contentType = upload.mimeType.toUtf8(),
                                           .bytes = std::move(upload.bytes)}};
    HttpResponse response;
    try {
        auto task =
            httpClient().sendMultipart(std::move(wire), std::move(files), std::move(progress));
        response = co_await task;
    } catch (const HttpFailure& failure) {
        if (failure.kind() == HttpFailure::Kind::timeout)
            throw FilesApiError(FilesApiError::uploadTimeoutMessage());
        throw FilesApiError(AppError::connectionMessage());
    }
    decodeReply(response.status, response.body);
}

QCoro::Task<> FilesApi::deleteFiles(QString token, bool all, QStringList itemIds) {
    HttpRequest wire = request("DELETE", kFilesPath, token, true);
    wire.headers.insert("Content-Type", "application/json");
    wire.body = encoded(deleteBody(all, itemIds));
    auto task = withTimeout(std::move(wire), m_timeouts.remove);
    const HttpResponse response = co_await task;
    decodeReply(response.status, response.body);
}

QCoro::Task<FileShareInfo> FilesApi::updateShare(QString token, QString fileId, QString access,
                                                 bool enabled) {
    HttpRequest wire =
        request("PATCH", kFilesPath + u'/' + encodePathSegment(fileId) + QStringLiteral("/share"),
                token, true);
    wire.headers.insert("Content-Type", "application/json");
    wire.body = encoded(shareBody(enabled, access));
    auto task = withTimeout(std::move(wire), m_timeouts.share);
    const HttpResponse response = co_await task;
    const Json reply = decodeReply(response.status, response.body);
    co_return FileShareInfo::fromJson(objectMember(reply, "share", FilesApiError::shareMessage()));
}

QCoro::Task<QByteArray> FilesApi::downloadFile(QString token, QString downloadUrl) {
    HttpRequest wire = request("GET", downloadUrl, token, false);
    auto task = withTimeout(std::move(wire), m_timeouts.download);
    const HttpResponse response = co_await task;
    if (response.status >= 200 && response.status <= 299)
        co_return response.body;
    decodeReply(response.status, response.body);
    co_return QByteArray();
}

} // namespace brindle
