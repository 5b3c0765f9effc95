#include "api/api_http_client.h"

#include <coroutine>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

#include "api/http_failure.h"
#include "api/service_url.h"
#include "base/app_clock.h"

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

// Resumes the awaiting coroutine on the reply's next news (its head, more bytes, its
// end), or once `limit` has passed on the app clock; false on the time-out. It resumes
// through the event loop, so that nothing runs inside the reply's or timer's signals.
class ReplyNews {
public:
    ReplyNews(QNetworkReply* reply, std::chrono::milliseconds limit)
        : m_reply(reply)
        , m_limit(limit) {}
    ReplyNews(const ReplyNews&) = delete;
    ReplyNews& operator=(const ReplyNews&) = delete;

    // Awaited as `co_await news.arrived()`: the awaiter is copied, the news stays put.
    struct Awaiter {
        ReplyNews* news;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { news->suspend(waiting); }
        bool await_resume() const noexcept { return !news->m_timedOut; }
    };
    Awaiter arrived() { return Awaiter{this}; }

private:
    void suspend(std::coroutine_handle<> waiting) {
        m_waiting = waiting;
        m_timer.setSingleShot(true);
        const auto news = [this] { wake(false); };
        m_connections[0] =
            QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &m_timer, news);
        m_connections[1] = QObject::connect(m_reply, &QIODevice::readyRead, &m_timer, news);
        m_connections[2] = QObject::connect(m_reply, &QNetworkReply::finished, &m_timer, news);
        m_connections[3] =
            QObject::connect(&m_timer, &AppTimer::timeout, &m_timer, [this] { wake(true); });
        m_timer.start(m_limit);
    }

    void wake(bool timedOut) {
        if (m_woken)
            return;
        m_woken = true;
        m_timedOut = timedOut;
        for (const auto& connection : m_connections)
            QObject::disconnect(connection);
        m_timer.stop();
        QMetaObject::invokeMethod(
            &m_timer, [waiting = m_waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }

    QNetworkReply* m_reply;
    std::chrono::milliseconds m_limit;
    AppTimer m_timer;
    std::coroutine_handle<> m_waiting;
    QMetaObject::Connection m_connections[4];
    bool m_woken = false;
    bool m_timedOut = false;
};

bool hasHead(QNetworkReply* reply) {
    return reply->isFinished() ||
           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Waits for the status line and the headers until `deadline` on the app clock.
QCoro::Task<bool> headInTime(QNetworkReply* reply, std::chrono::milliseconds deadline) {
    while (!hasHead(reply)) {
        const auto left = deadline - AppClock::instance().monotonic();
        if (left <= std::chrono::milliseconds(0))
            co_return false;
        ReplyNews news(reply, left);
        if (!co_await news.arrived())
            co_return false;
    }
    co_return true;
}

enum class Wait {
    // the whole reply within the time-out
    whole,
    // the head within the time-out, then the rest however long it takes
    head,
    // as `head`, timed on the app clock, and the body left for the caller to read
    stream,
};

// The reply after the redirects, once it is complete or, for streams, once its head is in.
QCoro::Task<ReplyHandle> answered(QPointer<QNetworkAccessManager> manager, Exchange exchange,
                                  Wait wait) {
    const QDeadlineTimer deadline(exchange.request.timeout);
    const auto streamDeadline = AppClock::instance().monotonic() + exchange.request.timeout;
    for (int hop = 0;; ++hop) {
        if (!manager)
            throw HttpFailure(HttpFailure::Kind::transfer, QStringLiteral("client closed"));
        ReplyHandle reply(start(*manager, exchange));
        if (exchange.progress)
            QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(),
                             exchange.progress);
        const auto remaining = std::max<qint64>(0, deadline.remainingTime());
        bool finished = false;
        if (wait == Wait::stream) {
            auto heading = headInTime(reply.get(), streamDeadline);
            finished = co_await std::move(heading);
        } else {
            auto finishing = finishedInTime(reply.get(), remaining, wait == Wait::head);
            finished = co_await std::move(finishing);
        }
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
            reply->abort();
            exchange = redirected(std::move(exchange), code, target);
            continue;
        }
        co_return reply;
    }
}

QCoro::Task<HttpResponse> exchange(QPointer<QNetworkAccessManager> manager, Exchange exchange) {
    const Wait wait = exchange.form ? Wait::head : Wait::whole;
    auto answering = answered(std::move(manager), std::move(exchange), wait);
    ReplyHandle reply = co_await std::move(answering);
    co_return HttpResponse{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                           reply->readAll()};
}

QCoro::Task<std::unique_ptr<HttpBodyStream>> streamed(QPointer<QNetworkAccessManager> manager,
                                                      HttpRequest request) {
    auto answering =
        answered(std::move(manager), Exchange{.request = std::move(request)}, Wait::stream);
    ReplyHandle reply = co_await std::move(answering);
    co_return std::make_unique<HttpBodyStream>(reply.release());
}

} // namespace

HttpBodyStream::HttpBodyStream(QNetworkReply* reply)
    : m_reply(reply)
    , m_status(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) {}

HttpBodyStream::~HttpBodyStream() {
    if (!m_reply)
        return;
    if (!m_reply->isFinished())
        m_reply->abort();
    m_reply->deleteLater();
}

QCoro::Task<QByteArray> HttpBodyStream::next(std::chrono::milliseconds idle) {
    for (;;) {
        if (!m_reply)
            throw HttpFailure(HttpFailure::Kind::transfer, QStringLiteral("client closed"));
        if (m_reply->bytesAvailable() > 0)
            co_return m_reply->readAll();
        if (m_reply->isFinished()) {
            if (isTransferError(m_reply->error()))
                throw HttpFailure(HttpFailure::Kind::transfer, m_reply->errorString());
            co_return QByteArray();
        }
        ReplyNews news(m_reply, idle);
        if (!co_await news.arrived()) {
            m_reply->abort();
            throw HttpFailure(HttpFailure::Kind::timeout, QStringLiteral("no byte in time"));
        }
    }
}

QCoro::Task<QByteArray> HttpBodyStream::rest(std::chrono::milliseconds idle) {
    QByteArray body;
    for (;;) {
        auto reading = next(idle);
        const QByteArray piece = co_await std::move(reading);
        if (piece.isEmpty())
            co_return body;
        body += piece;
    }
}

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
    // The manager's network thread must end before the process does, or it still works
    // with TLS while the exit handlers tear the TLS library down: the application takes
    // the manager, so that it goes at the latest with it.
    QNetworkAccessManager* manager = m_manager.release();
    if (QCoreApplication* application = QCoreApplication::instance();
        application && manager->thread() == application->thread())
        manager->setParent(application);
    manager->deleteLater();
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

QCoro::Task<std::unique_ptr<HttpBodyStream>> ApiHttpClient::openStream(HttpRequest request) {
    return streamed(m_manager.get(), std::move(request));
}

QByteArray ApiHttpClient::formFileDisposition(const QByteArray& fieldName,
                                              const QString& fileName) {
    QByteArray name = fileName.toUtf8();
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return "form-data; name=\"" + fieldName + "\"; filename=\"" + name + '"';
}

} // namespace brindle
