#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QUrl>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace brindle {

using HttpHeaders = QMap<QByteArray, QByteArray>;

struct HttpRequest {
    QByteArray method;
    QUrl url;
    HttpHeaders headers;
    std::optional<QByteArray> body;
    // Covers the whole exchange, redirects included, up to the last byte of the reply.
    std::chrono::milliseconds timeout{30000};
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

// The HTTP client of one API object. It follows redirects itself so that a session token
// or a request body never reaches an origin other than the one it was meant for.
// Raises HttpFailure when no reply arrives in time or the transfer fails.
class ApiHttpClient {
public:
    ApiHttpClient();
    // Aborts the requests in flight: their callers see a transfer failure.
    ~ApiHttpClient();
    ApiHttpClient(const ApiHttpClient&) = delete;
    ApiHttpClient& operator=(const ApiHttpClient&) = delete;

    QCoro::Task<HttpResponse> send(HttpRequest request);

    // For requests that need more than send() offers, such as multipart uploads.
    QNetworkAccessManager& manager() { return *m_manager; }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace brindle
