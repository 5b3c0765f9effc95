#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>

namespace brindle::test {

// A plain HTTP server on 127.0.0.1 that answers every request with a small image and
// records each one, so that a test can see everything a page under test fetched.
class CountingHttpServer : public QTcpServer {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;                     // the path and query as sent
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    CountingHttpServer();

    // "http://127.0.0.1:port", without a slash.
    QString origin() const;
    QUrl url(const QString& path = QStringLiteral("/")) const;
    const QList<Request>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onReadyRead(QTcpSocket* socket);

    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace brindle::test
