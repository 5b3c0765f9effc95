// The requests under /api/mailbox/.
#include "api/api_client.h"

namespace brindle {

QCoro::Task<Json> ApiClient::getSignature(QString token) {
    return request(QStringLiteral("GET"), QStringLiteral("/api/mailbox/signature"),
                   std::move(token));
}

QCoro::Task<Json> ApiClient::getDomainSetupAssistance(QString token) {
    return request(QStringLiteral("GET"), QStringLiteral("/api/mailbox/domain-setup-assistance"),
                   std::move(token));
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
