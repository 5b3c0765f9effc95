/*
 * Runs one QSslSocket for coroutines that wait with a deadline. prepare() gathers the socket's
 * signals into activity(); a waiting coroutine sleeps on that signal and then tests its own
 * condition again, so a wake-up only means that something may have changed. The reason a
 * connection ended stays in m_failureKind and m_failureText until the next connect, and failure()
 * turns it into the MailError that callers get. A connect call has to come first, since without a
 * socket reads and writes throw "not connected".
 */
#include "mail/net/mail_socket.h"

#include <algorithm>

#include <QMetaObject>

#include "mail/net/protocol_log.h"
#include "mail/net/signal_wait.h"

namespace mail {

namespace {

ErrorKind kindOf(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
        return ErrorKind::Timeout;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return ErrorKind::Tls;
    default:
        return ErrorKind::Network;
    }
}

// secure tells only whether TLS starts with the first byte: a connection that startTls() upgrades
// later is logged as false. A timeout of 1500 ms is shown as 1.5 s.
void logConnect(const ServerAddress& address, bool secure, std::chrono::milliseconds timeout) {
    qCInfo(mailLog).noquote() << QStringLiteral("connecting to server %1:%2 - secure: %3, "
                                                "timeout: %4 s")
                                     .arg(address.host)
                                     .arg(address.port)
                                     .arg(secure ? QStringLiteral("true") : QStringLiteral("false"))
                                     .arg(timeout.count() / 1000.0);
}

} // namespace

MailSocket::MailSocket(QObject* parent)
    : QObject(parent) {}

MailSocket::~MailSocket() = default;

void MailSocket::prepare(const ServerAddress& address) {
    if (m_socket) {
        // The handlers are cut off first, because abort() emits disconnected() and would make the
        // old socket announce closed() for a connection that is being replaced. deleteLater()
        // allows for a call that comes from one of that socket's own signals.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_failureKind.reset();
    m_failureText.clear();
    m_interrupted = false;
    m_host = address.host;
    m_socket = new QSslSocket(this);
    QSslConfiguration configuration =
        address.tls.value_or(QSslConfiguration::defaultConfiguration());
    // Set after the caller's configuration is taken, so a weaker verify mode in it has no effect.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(configuration);
    m_socket->setPeerVerifyName(address.host);

    connect(m_socket, &QIODevice::readyRead, this, &MailSocket::activity);
    connect(m_socket, &QAbstractSocket::connected, this, &MailSocket::activity);
    connect(m_socket, &QSslSocket::encrypted, this, &MailSocket::activity);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &MailSocket::written);
    // A writer waiting for the buffers to drain wakes on the same signal as readers.
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &MailSocket::activity);
    connect(m_socket, &QIODevice::bytesWritten, this, &MailSocket::activity);
    // Qt breaks off the handshake after this signal unless told to ignore the errors. The reason
    // is stored here first, and the general error that follows leaves it alone.
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList texts;
        for (const QSslError& error : errors)
            texts << error.errorString();
        m_failureKind = ErrorKind::Tls;
        m_failureText = texts.join(QStringLiteral("; "));
        Q_EMIT activity();
    });
    connect(m_socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) {
                if (!m_failureKind) {
                    m_failureKind = kindOf(error);
                    m_failureText = m_socket->errorString();
                }
                Q_EMIT activity();
            });
    connect(m_socket, &QAbstractSocket::disconnected, this, [this] {
        if (!m_failureKind) {
            m_failureKind = ErrorKind::Network;
            m_failureText = QStringLiteral("the server closed the connection");
        }
        Q_EMIT activity();
        Q_EMIT closed();
    });
}

QCoro::Task<void> MailSocket::connectEncrypted(ServerAddress address,
                                               std::chrono::milliseconds timeout) {
    prepare(address);
    logConnect(address, true, timeout);
    m_socket->connectToHostEncrypted(address.host, address.port, address.host);
    co_await waitUntil(Goal::Encrypted, Deadline::after(timeout), QStringLiteral("connect"));
}

QCoro::Task<void> MailSocket::connectPlain(ServerAddress address,
                                           std::chrono::milliseconds timeout) {
    prepare(address);
    logConnect(address, false, timeout);
    m_socket->connectToHost(address.host, address.port);
    co_await waitUntil(Goal::Connected, Deadline::after(timeout), QStringLiteral("connect"));
}

QCoro::Task<void> MailSocket::startTls(Deadline deadline) {
    const QString command = QStringLiteral("STARTTLS");
    if (!isOpen())
        throw failure(command);
    // This sees only bytes still in the socket; a caller that buffers input must check its own
    // buffer too.
    if (m_socket->bytesAvailable() > 0) {
        close();
        throw MailError(ErrorKind::Protocol, command,
                        QStringLiteral("the server sent data before the TLS handshake"));
    }
    m_socket->startClientEncryption();
    co_await waitUntil(Goal::Encrypted, deadline, command);
}

QCoro::Task<QByteArray> MailSocket::read(Deadline deadline, QString command) {
    while (true) {
        // Data comes before the other checks, so bytes that arrived ahead of a disconnect are
        // still delivered. An interrupt stays pending while there is data and ends the first read
        // that finds none.
        if (m_socket && m_socket->bytesAvailable() > 0)
            co_return m_socket->readAll();
        if (m_interrupted) {
            m_interrupted = false;
            co_return QByteArray();
        }
        if (!isOpen())
            throw failure(command);
        const bool woken = co_await waitForActivity(deadline);
        if (!woken)
            throw MailError(ErrorKind::Timeout, command,
                            QStringLiteral("the server did not answer in time"));
    }
}

void MailSocket::write(const QByteArray& bytes, const QString& command) {
    if (!isOpen())
        throw failure(command);
    m_socket->write(bytes);
}

QCoro::Task<void> MailSocket::writeInSlices(QByteArray bytes, QString command, Deadline deadline) {
    // 600 KiB go out as 262144, 262144 and 90112 bytes; the last slice may still be queued on
    // return.
    for (qsizetype at = 0; at < bytes.size(); at += kWriteSlice) {
        co_await drain(kWriteSlice, command, deadline);
        if (!isOpen())
            throw failure(command);
        m_socket->write(bytes.constData() + at,
                        std::min<qsizetype>(kWriteSlice, bytes.size() - at));
    }
}

QCoro::Task<void> MailSocket::drain(qint64 below, QString command, Deadline deadline) {
    // Adds the plain bytes not yet encrypted to the encrypted ones not yet sent. An aborted socket
    // has neither, so the loop can end without an error on a dead connection; the caller has to
    // check isOpen() before writing.
    while (m_socket && m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() > below) {
        if (!isOpen())
            throw failure(command);
        const bool woken = co_await waitForActivity(deadline);
        if (!woken)
            throw MailError(ErrorKind::Timeout, command,
                            QStringLiteral("the server took no data in time"));
    }
}

void MailSocket::interrupt() {
    // The flag is what makes read() return: the signal alone would only send it round its loop
    // again.
    m_interrupted = true;
    // Queued, so the woken reader never runs inside the caller's own code.
    QMetaObject::invokeMethod(this, &MailSocket::activity, Qt::QueuedConnection);
}

bool MailSocket::isOpen() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool MailSocket::isEncrypted() const {
    return m_socket && m_socket->isEncrypted();
}

void MailSocket::close() {
    if (!m_socket)
        return;
    // Stored before abort(), whose disconnected() signal would otherwise put down the server as
    // the one that closed.
    if (!m_failureKind) {
        m_failureKind = ErrorKind::Network;
        m_failureText = QStringLiteral("the connection is closed");
    }
    m_socket->abort();
}

MailError MailSocket::failure(const QString& command) const {
    if (m_failureKind)
        return MailError(*m_failureKind, command, m_failureText);
    return MailError(ErrorKind::Network, command, QStringLiteral("not connected"));
}

QCoro::Task<bool> MailSocket::waitForActivity(Deadline deadline) {
    // SignalWait takes a negative timeout as no limit, so a deadline that has passed must not get
    // that far.
    if (deadline.expired())
        co_return false;
    co_return co_await SignalWait(this, &MailSocket::activity, deadline.remaining());
}

QCoro::Task<void> MailSocket::waitUntil(Goal goal, Deadline deadline, QString command) {
    while (goal == Goal::Encrypted ? !isEncrypted() : !isOpen()) {
        // A failure recorded earlier is thrown at once instead of waiting out the deadline.
        if (!m_failureKind) {
            const bool woken = co_await waitForActivity(deadline);
            if (woken)
                continue;
            m_failureKind = ErrorKind::Timeout;
            m_failureText = QStringLiteral("no answer from %1 in time").arg(m_host);
        }
        const MailError error = failure(command);
        m_socket->abort();
        throw error;
    }
}

} // namespace mail
