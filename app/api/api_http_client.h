#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class QNetworkReply;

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

// One file of a multipart/form-data upload. The bytes are shared, not copied, while sent.
struct HttpFormFile {
    QByteArray fieldName;
    QString fileName;
    QByteArray contentType;
    QByteArray bytes;
};

// Bytes of the body sent so far and the body's whole length.
using UploadProgress = std::function<void(qint64 sent, qint64 total)>;

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

// The body of a reply, read as it arrives. Dropping it cancels the exchange and
// discards what has not been read.
class HttpBodyStream {
public:
    explicit HttpBodyStream(QNetworkReply* reply);
    ~HttpBodyStream();
    HttpBodyStream(const HttpBodyStream&) = delete;
    HttpBodyStream& operator=(const HttpBodyStream&) = delete;

    int status() const { return m_status; }
    // The bytes that came since the last call, waiting for some at most `idle` on the
    // app clock; empty once the body has ended. Raises HttpFailure when none came in
    // time or the exchange broke off.
    QCoro::Task<QByteArray> next(std::chrono::milliseconds idle);
    // The rest of the body, with the same limit between bytes.
    QCoro::Task<QByteArray> rest(std::chrono::milliseconds idle);

private:
    QPointer<QNetworkReply> m_reply;
    int m_status = 0;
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
    // A multipart/form-data POST of the files; the request's body is not used and its
    // time-out counts only until the head of the reply arrives, so a large upload on a
    // slow line is not cut off while it is answered.
    QCoro::Task<HttpResponse> sendMultipart(HttpRequest request, QList<HttpFormFile> files,
                                            UploadProgress progress = {});

    // Resolves once the head of the reply has come, within the request's time-out on the
    // app clock; the body is then read from the stream without a time limit.
    QCoro::Task<std::unique_ptr<HttpBodyStream>> openStream(HttpRequest request);

    // The Content-Disposition of a form file. The name goes in as UTF-8 with '"', CR and
    // LF percent-encoded, as browsers send it, so no name can add a header line.
    static QByteArray formFileDisposition(const QByteArray& fieldName, const QString& fileName);

    // For requests that need more than send() offers.
    QNetworkAccessManager& manager() { return *m_manager; }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace brindle
