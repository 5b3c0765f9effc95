#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include "mail/net/command_queue.h"
#include "mail/net/mail_socket.h"
#include "mail/smtp/ehlo_capabilities.h"
#include "mail/smtp/smtp_envelope.h"
#include "mail/smtp/smtp_reply.h"
#include "mail/smtp/smtp_settings.h"

namespace mail::smtp {

// An asynchronous SMTP submission client. The connection is always upgraded with
// STARTTLS before anything else is said: a server without it is refused, so
// credentials never travel in the clear. Operations queue behind each other.
class SmtpClient : public QObject {
    Q_OBJECT
public:
    explicit SmtpClient(SmtpSettings settings, QObject* parent = nullptr);

    // Greeting, EHLO with the client domain, STARTTLS, EHLO again.
    QCoro::Task<void> connectToServer();
    // AUTH PLAIN; a refusal of the credentials throws Authentication.
    QCoro::Task<void> login(QString user, QString password);
    // MAIL FROM, RCPT TO for each recipient, DATA with dot-stuffing.
    QCoro::Task<SmtpSendResult> send(SmtpEnvelope envelope, QByteArray message);
    QCoro::Task<void> quit();
    void disconnectFromServer();

    bool isConnected() const;
    const EhloCapabilities& capabilities() const { return m_capabilities; }

    // The DATA form of a message: CRLF line ends, leading dots doubled, final dot line.
    static QByteArray dataBlock(const QByteArray& message);

    // Makes the DATA form a part at a time, in whole lines, so that a large message is
    // stuffed and sent in steps rather than copied whole on the thread.
    class DataStuffer {
    public:
        explicit DataStuffer(QByteArray message)
            : m_message(std::move(message)) {}
        bool atEnd() const { return m_done; }
        // The next lines, about `size` bytes of them; the last part ends with the dot line.
        QByteArray next(qsizetype size);

    private:
        QByteArray m_message;
        qsizetype m_at = 0;
        bool m_done = false;
    };

Q_SIGNALS:
    // How much of a message's DATA has gone out: from (0, total) when DATA starts.
    void dataProgress(qint64 written, qint64 total);

private:
    QCoro::Task<SmtpReply> command(QByteArray line, QByteArray logForm, QString name);
    QCoro::Task<SmtpReply> readReply(QString name);
    QCoro::Task<void> greet();
    void require(const SmtpReply& reply, int expected, const QString& name);
    QByteArray checkedAddress(const QString& address, const QString& name) const;

    SmtpSettings m_settings;
    MailSocket m_socket;
    CommandQueue m_queue;
    QByteArray m_buffer;
    EhloCapabilities m_capabilities;
    bool m_connected = false;
    // The DATA block being written, 0 when none.
    qint64 m_dataTotal = 0;
    qint64 m_dataWritten = 0;
};

} // namespace mail::smtp
