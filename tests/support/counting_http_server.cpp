/*
 * Accepts connections on a free local port, splits the incoming bytes into requests, records each
 * and answers it with the same image. Unfinished input waits per socket in m_pending until the
 * blank line that ends the headers arrives.
 */
#include "support/counting_http_server.h"

#include <QTcpSocket>

namespace brindle::test {

namespace {

// A 1x1 transparent PNG.
const QByteArray& pixel() {
    static const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5"
        "ErkJggg==");
    return png;
}

} // namespace

CountingHttpServer::CountingHttpServer() {
    // Port 0 lets the system pick a free port, so servers can run side by side; origin() reports
    // the one chosen.
    if (!listen(QHostAddress::LocalHost, 0))
        qFatal("CountingHttpServer: cannot listen on 127.0.0.1");
}

QString CountingHttpServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

QUrl CountingHttpServer::url(const QString& path) const {
    return QUrl(origin() + path);
}

void CountingHttpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        // The buffer goes with its socket, so no entry stays under a dead pointer.
        m_pending.remove(socket);
        socket->deleteLater();
    });
}

// Requests without a body, one after another on a connection; that is all a page asks
// for with GET.
void CountingHttpServer::onReadyRead(QTcpSocket* socket) {
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    // One read may bring half a request or several; the loop takes out the complete ones and
    // leaves the rest for the next read.
    for (qsizetype end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        Request request;
        // "GET /a?b=1 HTTP/1.1" gives the method GET and the target /a?b=1; missing parts become
        // empty.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        m_requests.append(request);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: no-store\r\n"
                      "Content-Length: " +
                      QByteArray::number(pixel().size()) + "\r\n\r\n" + pixel());
    }
}

} // namespace brindle::test
