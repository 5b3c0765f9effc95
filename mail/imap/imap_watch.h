#pragma once

#include <chrono>

#include <QList>
#include <QObject>
#include <qcoro/qcorotask.h>

#include "mail/imap/fetched_message.h"
#include "mail/net/mail_error.h"

namespace mail::imap {

class ImapClient;

// Watches the selected mailbox for new messages: IDLE, re-issued every interval, on
// servers that offer it, else a NOOP every interval. Each arrival is fetched (UID,
// flags, size, envelope) and reported once.
class ImapWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultInterval{120'000};

    explicit ImapWatch(ImapClient& client, QObject* parent = nullptr);

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    // Starts on the mailbox the client has selected; does nothing while running.
    void start();
    // Ends the watch: a running IDLE is finished with DONE.
    void stop();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void newMessages(const QList<mail::imap::FetchedMessage>& messages);
    void failed(const mail::MailError& error);
    void stopped();
    void wake();

private:
    QCoro::Task<void> run();
    QCoro::Task<void> waitOnce();
    QCoro::Task<void> reportArrivals();

    ImapClient& m_client;
    std::chrono::milliseconds m_interval = kDefaultInterval;
    bool m_running = false;
    quint32 m_known = 0;
};

} // namespace mail::imap
