// The requests under /api/auth/ that carry the session token.
#include <QDebug>

#include "api/api_client.h"

namespace brindle {

QCoro::Task<> ApiClient::logoutAppSession(QString token) {
    try {
        co_await request(QStringLiteral("POST"), QStringLiteral("/api/auth/app-login/logout"),
                         std::move(token));
    } catch (const std::exception& error) {
        qDebug().noquote() << "App session logout failed: " << error.what();
    } catch (...) {
        qDebug() << "App session logout failed: unknown error";
    }
}

} // namespace brindle
