#include "api/api_http_client.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcoro/qcoronetworkreply.h>

#include "api/http_failure.h"
#include "api/service_url.h"

namespace brindle {

namespace {

constexpr int kMaxRedirects = 10;

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};
using ReplyHandle = std::unique_ptr<QNetworkReply, ReplyDeleter>;

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Errors below the HTTP layer: no status line, or a reply that broke off. Qt also reports
// 4xx and 5xx statuses as errors; those are replies and are decoded by the caller.
bool isTransferError(QNetworkReply::NetworkError error) {
    return (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolFailure;
}

QNetworkReply* start(QNetworkAccessManager& manager, const HttpRequest& request) {
    QNetworkRequest wire(request.url);
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        wire.setRawHeader(it.key(), it.value());
    if (request.body)
        return manager.sendCustomRequest(wire, request.method, *request.body);
    if (request.method == "GET" || request.method == "HEAD")
        return manager.sendCustomRequest(wire, request.method);
    // An explicit empty body: some servers wait for one when a POST carries no length.
    return manager.sendCustomRequest(wire, request.method, QByteArray());
}

// The next hop of a redirect, or a transfer failure when following it would hand the
// token or the body to another origin, or step down from HTTPS.
HttpRequest redirected(HttpRequest request, int status, const QUrl& target) {
    if (!target.isValid() || (target.scheme() != QLatin1String("https") &&
                              (target.scheme() != QLatin1String("http") ||
                               request.url.scheme() == QLatin1String("https"))))
        throw HttpFailure(HttpFailure::Kind::transfer, QStringLiteral("redirect refused"));
    const bool becomesGet = (status == 303 && request.method != "HEAD") ||
                            ((status == 301 || status == 302) && request.method == "POST");
    if (becomesGet) {
        request.method = "GET";
        request.body.reset();
    }
    if (!isSameOrigin(request.url, target)) {
        if (request.body)
            throw HttpFailure(HttpFailure::Kind::transfer,
                              QStringLiteral("redirect with a body to another origin refused"));
        request.headers.remove("Authorization");
    }
    request.url = target;
    return request;
}

QCoro::Task<HttpResponse> exchange(QPointer<QNetworkAccessManager> manager, HttpRequest request) {
    const QDeadlineTimer deadline(request.timeout);
    for (int hop = 0;; ++hop) {
        if (!manager)
            throw HttpFailure(HttpFailure::Kind::transfer, QStringLiteral("client closed"));
        ReplyHandle reply(start(*manager, request));
        const auto remaining = std::max<qint64>(0, deadline.remainingTime());
        const bool finished =
            co_await qCoro(reply.get()).waitForFinished(std::chrono::milliseconds(remaining));
        if (!finished) {
            reply->abort();
            throw HttpFailure(HttpFailure::Kind::timeout, QStringLiteral("no reply in time"));
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (isTransferError(reply->error()) || !status.isValid())
            throw HttpFailure(HttpFailure::Kind::transfer, reply->errorString());
        const int code = status.toInt();
        if (isRedirectStatus(code) && reply->hasRawHeader("Location")) {
            if (hop >= kMaxRedirects)
                throw HttpFailure(HttpFailure::Kind::transfer,
                                  QStringLiteral("too many redirects"));
            const QUrl target =
                request.url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            request = redirected(std::move(request), code, target);
            continue;
        }
        co_return HttpResponse{code, reply->readAll()};
    }
}

} // namespace

ApiHttpClient::ApiHttpClient()
    : m_manager(std::make_unique<QNetworkAccessManager>()) {}

ApiHttpClient::~ApiHttpClient() {
    // A waiting request resumes through a queued call on its reply, so the replies must
    // outlive this object for a moment: abort them now and let the event loop delete the
    // manager, and its replies, after those calls ran. None of them touches this object.
    const auto replies = m_manager->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        if (!reply->isFinished())
            reply->abort();
    }
    m_manager.release()->deleteLater();
}

QCoro::Task<HttpResponse> ApiHttpClient::send(HttpRequest request) {
    return exchange(m_manager.get(), std::move(request));
}

} // namespace brindle
