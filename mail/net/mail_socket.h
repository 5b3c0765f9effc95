#pragma once

#include <chrono>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QString>
#include <qcoro/qcorotask.h>

#include "mail/net/deadline.h"
#include "mail/net/mail_error.h"

namespace mail {

// Where to connect and how to trust the peer. Without a TLS configuration Qt's default
// one is used (the app adds its extra CA there). Certificate and host-name checks are
// always on: the host is the name the certificate must carry.
struct ServerAddress {
    QString host;
    quint16 port = 0;
    std::optional<QSslConfiguration> tls;
};

// A TCP connection that is TLS from the first byte or upgraded later, read through
// waits that end at a deadline. Failures come out as MailError with their kind.
class MailSocket : public QObject {
    Q_OBJECT
public:
    explicit MailSocket(QObject* parent = nullptr);
    ~MailSocket() override;

    QCoro::Task<void> connectEncrypted(ServerAddress address, std::chrono::milliseconds timeout);
    QCoro::Task<void> connectPlain(ServerAddress address, std::chrono::milliseconds timeout);
    // Upgrades a plain connection. Bytes the server sent before the handshake would be
    // read as if they came over TLS, so they are refused.
    QCoro::Task<void> startTls(Deadline deadline);

    // The bytes that have arrived, waiting for some when there are none. Returns an empty
    // array only when interrupt() woke the wait.
    QCoro::Task<QByteArray> read(Deadline deadline, QString command);
    void write(const QByteArray& bytes, const QString& command);
    // Writes a large block a slice at a time, each once the socket has sent most of the
    // one before: the thread never encrypts the whole block in one go, and the socket's
    // buffers never hold a copy of all of it.
    QCoro::Task<void> writeInSlices(QByteArray bytes, QString command, Deadline deadline);
    // Waits until no more than `below` bytes wait to go out.
    QCoro::Task<void> drain(qint64 below, QString command, Deadline deadline);

    static constexpr qint64 kWriteSlice = 256 * 1024;
    // Wakes a pending read, which then returns empty.
    void interrupt();

    bool isOpen() const;
    bool isEncrypted() const;
    void close();
    // The failure that ended the connection, for the given command.
    MailError failure(const QString& command) const;

Q_SIGNALS:
    void activity();
    void closed();
    // Bytes of a write that went out to the network (with TLS, as encrypted).
    void written(qint64 bytes);

private:
    void prepare(const ServerAddress& address);
    QCoro::Task<bool> waitForActivity(Deadline deadline);
    enum class Goal { Connected, Encrypted };
    QCoro::Task<void> waitUntil(Goal goal, Deadline deadline, QString command);

    QSslSocket* m_socket = nullptr;
    QString m_host;
    std::optional<ErrorKind> m_failureKind;
    QString m_failureText;
    bool m_interrupted = false;
};

} // namespace mail
