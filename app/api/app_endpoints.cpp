// The requests under /api/app/.
#include "api/api_client.h"

namespace brindle {

QCoro::Task<Json> ApiClient::getAppSettings(QString token) {
    return request(QStringLiteral("GET"), QStringLiteral("/api/app/settings"), std::move(token));
}

QCoro::Task<Json> ApiClient::deletePushDevice(QString token, QString pushToken) {
    Json body = Json::object();
    if (!pushToken.isEmpty())
        body["token"] = pushToken.toStdString();
    return request(QStringLiteral("DELETE"), QStringLiteral("/api/app/push-devices"),
                   std::move(token), std::move(body));
}

} // namespace brindle
