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

} // namespace brindle
