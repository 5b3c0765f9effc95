#include "api/api_http_client.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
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

// A request with what goes beside it: the files of a multipart upload (which count as
// its body), their progress, and whether the time-out ends at the head of the reply.
struct Exchange {
    HttpRequest request;
    std::optional<QList<HttpFormFile>> form;
    UploadProgress progress;

    bool hasBody() const { return request.body.has_value() || form.has_value(); }
};

QHttpMultiPart* formBody(const QList<HttpFormFile>& files) {
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const HttpFormFile& file : files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          ApiHttpClient::formFileDisposition(file.fieldName, file.fileName));
        part.setRawHeader("Content-Type", file.contentType);
        auto* device = new QBuffer(body);
        device->setData(file.bytes);
        device->open(QIODevice::ReadOnly);
        part.setBodyDevice(device);
        body->append(part);
    }
    return body;
}

QNetworkReply* start(QNetworkAccessManager& manager, const Exchange& exchange) {
    const HttpRequest& request = exchange.request;
    QNetworkRequest wire(request.url);
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        wire.setRawHeader(it.key(), it.value());
    if (exchange.form) {
        QHttpMultiPart* body = formBody(*exchange.form);
        QNetworkReply* reply = manager.sendCustomRequest(wire, "POST", body);
        body->setParent(reply);
        return reply;
    }
    if (request.body)
        return manager.sendCustomRequest(wire, request.method, *request.body);
    if (request.method == "GET" || request.method == "HEAD")
        return manager.sendCustomRequest(wire, request.method);
    // An explicit empty body: some servers wait for one when a POST carries no length.
    return manager.sendCustomRequest(wire, request.method, QByteArray());
}

// The next hop of a redirect, or a transfer failure when following it would hand the
// token or the body to another origin, or step down from HTTPS.
Exchange redirected(Exchange exchange, int status, const QUrl& target) {
    HttpRequest& request = exchange.request;
    if (!target.isValid() || (target.scheme() != QLatin1String("https") &&
                              (target.scheme() != QLatin1String("http") ||
                               request.url.scheme() == QLatin1String("https"))))
        throw HttpFailure(HttpFailure::Kind::transfer, QStringLiteral("redirect refused"));
    const bool becomesGet = (status == 303 && request.method != "HEAD") ||
                            ((status == 301 || status == 302) && request.method == "POST");
    if (becomesGet) {
        request.method = "GET";
        request.body.reset();
        exchange.form.reset();
    }
    if (!isSameOrigin(request.url, target)) {
        if (exchange.hasBody())
            throw HttpFailure(HttpFailure::Kind::transfer,
                              QStringLiteral("redirect with a body to another origin refused"));
        request.headers.remove("Authorization");
    }
    request.url = target;
    return exchange;
}

// Waits for the reply; with `headOnly` the time-out stops once the status line and the
// headers are in, and the rest of the reply may take as long as it takes.
QCoro::Task<bool> finishedInTime(QNetworkReply* reply, qint64 remaining, bool headOnly) {
    if (!headOnly)
        co_return co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(remaining));
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, [&timer] { timer.stop(); });
    QObject::connect(&timer, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    timer.start(std::chrono::milliseconds(remaining));
    co_await qCoro(reply).waitForFinished();
    co_return !timedOut;
}

QCoro::Task<HttpResponse> exchange(QPointer<QNetworkAccessManager> manager, Exchange exchange) {
    const QDeadlineTimer deadline(exchange.request.timeout);
    const bool headOnly = exchange.form.has_value();
    for (int hop = 0;; ++hop) {
        if (!manager)
            throw HttpFailure(HttpFailure::Kind::transfer, QStringLiteral("client closed"));
        ReplyHandle reply(start(*manager, exchange));
        if (exchange.progress)
            QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                             exchange.progress);
        const auto remaining = std::max<qint64>(0, deadline.remainingTime());
        const bool finished = co_await finishedInTime(reply.get(), remaining, headOnly);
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
                exchange.request.url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            exchange = redirected(std::move(exchange), code, target);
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
    return exchange(m_manager.get(), Exchange{.request = std::move(request)});
}

QCoro::Task<HttpResponse> ApiHttpClient::sendMultipart(HttpRequest request,
                                                       QList<HttpFormFile> files,
                                                       UploadProgress progress) {
    request.method = "POST";
    request.body.reset();
    // The client writes the multipart type with its boundary.
    request.headers.remove("Content-Type");
    return exchange(m_manager.get(), Exchange{.request = std::move(request),
                                              .form = std::move(files),
                                              .progress = std::move(progress)});
}

QByteArray ApiHttpClient::formFileDisposition(const QByteArray& fieldName,
                                              const QString& fileName) {
    QByteArray name = fileName.toUtf8();
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return "form-data; name=\"" + fieldName + "\"; filename=\"" + name + '"';
}

} // namespace brindle
