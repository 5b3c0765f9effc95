// The requests under /api/mailbox/.
#include "api/api_client.h"
#include "api/service_url.h"

namespace brindle {

QCoro::Task<Json> ApiClient::getSignature(QString token) {
    return request(QStringLiteral("GET"), QStringLiteral("/api/mailbox/signature"),
                   std::move(token));
}

QCoro::Task<Json> ApiClient::getDomainSetupAssistance(QString token) {
    return request(QStringLiteral("GET"), QStringLiteral("/api/mailbox/domain-setup-assistance"),
                   std::move(token));
}

QCoro::Task<Json> ApiClient::fetchMailboxSummary(QString token) {
    return request(QStringLiteral("GET"), QStringLiteral("/api/mailbox?folder=all&pageSize=10"),
                   std::move(token));
}

QCoro::Task<Json> ApiClient::fetchMailboxPage(QString token, QString folder, int page,
                                              int pageSize) {
    const QList<std::pair<QString, QString>> query{
        {QStringLiteral("folder"), folder},
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("pageSize"), QString::number(pageSize)}};
    return request(QStringLiteral("GET"), withQuery(QStringLiteral("/api/mailbox"), query),
                   std::move(token));
}

QCoro::Task<Json> ApiClient::getFolderStatus(QString token, QString folder, bool force) {
    QList<std::pair<QString, QString>> query{{QStringLiteral("folder"), folder}};
    if (force)
        query.append({QStringLiteral("force"), QStringLiteral("1")});
    return request(QStringLiteral("GET"),
                   withQuery(QStringLiteral("/api/mailbox/folder-status"), query),
                   std::move(token));
}

QCoro::Task<Json> ApiClient::requestFolderCreate(QString token, QString name) {
    return request(QStringLiteral("POST"), QStringLiteral("/api/mailbox/folder-actions"),
                   std::move(token), Json{{"action", "create"}, {"name", name.toStdString()}});
}

QCoro::Task<Json> ApiClient::requestFolderDelete(QString token, QString key, QString name) {
    return request(
        QStringLiteral("POST"), QStringLiteral("/api/mailbox/folder-actions"), std::move(token),
        Json{{"action", "delete"}, {"folder", key.toStdString()}, {"label", name.toStdString()}});
}

QCoro::Task<Json> ApiClient::requestMailboxMove(QString token, Json body) {
    return request(QStringLiteral("POST"), QStringLiteral("/api/mailbox/move"), std::move(token),
                   std::move(body));
}

QCoro::Task<Json> ApiClient::getMoveJob(QString token, qint64 jobId) {
    return request(QStringLiteral("GET"),
                   QStringLiteral("/api/mailbox/move-jobs/") + QString::number(jobId),
                   std::move(token));
}

QCoro::Task<Json> ApiClient::requestMoveUndo(QString token, qint64 jobId, QString restoreFolder) {
    return request(QStringLiteral("POST"),
                   QStringLiteral("/api/mailbox/move-jobs/") + QString::number(jobId) +
                       QStringLiteral("/undo"),
                   std::move(token), Json{{"restoreFolder", restoreFolder.toStdString()}});
}

QCoro::Task<Json> ApiClient::requestMailboxSyncAll(QString token) {
    return request(QStringLiteral("POST"), QStringLiteral("/api/mailbox/sync-all"),
                   std::move(token), std::nullopt, std::chrono::seconds(180));
}

namespace {

QString autoSendPath() {
    return QStringLiteral("/api/mailbox/auto-send/settings");
}

Json logPageSizeBody(int size) {
    Json body = Json::object();
    body["logPageSize"] = size;
    return body;
}

} // namespace

QCoro::Task<Json> ApiClient::getAutoSendSettings(QString token) {
    return request(QStringLiteral("GET"), autoSendPath(), std::move(token));
}

QCoro::Task<Json> ApiClient::postAutoSendSettings(QString token, Json settings) {
    return request(QStringLiteral("POST"), autoSendPath(), std::move(token), std::move(settings));
}

QCoro::Task<Json> ApiClient::patchAutoSendLogPageSize(QString token, int size) {
    return request(QStringLiteral("PATCH"), autoSendPath(), std::move(token),
                   logPageSizeBody(size));
}

} // namespace brindle
