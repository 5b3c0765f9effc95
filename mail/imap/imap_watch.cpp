/*
 * Watches the selected mailbox and reports messages that arrive after start(). run() alternates
 * between waitOnce() and reportArrivals() until stop() clears m_running or an error ends the loop.
 * m_known, the message count already accounted for, is the baseline that both steps compare with.
 * The object can be destroyed while a coroutine is suspended, so a QPointer is checked after a
 * co_await before members are used again.
 */
#include "mail/imap/imap_watch.h"

#include <QPointer>

#include "mail/imap/imap_client.h"
#include "mail/net/signal_wait.h"

namespace mail::imap {

ImapWatch::ImapWatch(ImapClient& client, QObject* parent)
    : QObject(parent)
    , m_client(client) {
    // Removals lower the count already reported, so later arrivals are not missed.
    connect(&client, &ImapClient::expunged, this, [this] {
        // With 10 known, a removal leaves 9, so a later count of 10 shows as one arrival.
        if (m_known > 0)
            --m_known;
    });
    connect(&client, &ImapClient::vanished, this, [this](const SequenceSet& uids, bool earlier) {
        // Capped at m_known so that the subtraction cannot wrap below zero. Earlier removals are
        // skipped, as they predate the count.
        if (!earlier)
            m_known -= quint32(std::min<quint64>(uids.count(), m_known));
    });
}

void ImapWatch::start() {
    if (m_running)
        return;
    const auto selected = m_client.selectedMailbox();
    if (!selected) {
        Q_EMIT failed(MailError(ErrorKind::InvalidInput, QStringLiteral("IDLE"),
                                QStringLiteral("no mailbox is selected")));
        return;
    }
    m_running = true;
    // Messages already present at the start are not reported.
    m_known = selected->messages;
    run();
}

void ImapWatch::stop() {
    if (!m_running)
        return;
    // Cleared before the wake-ups, so the resumed loop sees it and ends. interruptIdle() ends an
    // IDLE wait, and wake() ends the timed wait used without IDLE.
    m_running = false;
    m_client.interruptIdle();
    Q_EMIT wake();
}

QCoro::Task<void> ImapWatch::run() {
    QPointer<ImapWatch> self(this);
    try {
        while (self && m_running) {
            co_await waitOnce();
            if (!self || !m_running)
                break;
            co_await reportArrivals();
        }
    } catch (const MailError& error) {
        if (!self)
            co_return;
        m_running = false;
        Q_EMIT failed(error);
    }
    // Checked again because a handler of failed() may have deleted this object. After an error,
    // stopped() follows failed().
    if (self) {
        m_running = false;
        Q_EMIT stopped();
    }
}

QCoro::Task<void> ImapWatch::waitOnce() {
    QPointer<ImapWatch> self(this);
    if (m_client.hasCapability("IDLE")) {
        // Named, not a temporary inside co_await: GCC 12 destroys those twice.
        std::function<bool()> shouldEnd = [self, this] {
            // Ends the IDLE at once if the watch is gone or stopped, before any member is read.
            if (!self || !m_running)
                return true;
            const auto selected = m_client.selectedMailbox();
            return selected && selected->messages > m_known;
        };
        co_await m_client.idle(Deadline::after(m_interval), std::move(shouldEnd));
        co_return;
    }
    // Without IDLE the mailbox is polled: after the interval a NOOP gives the server a chance to
    // report changes. A stop during the wait skips it.
    co_await SignalWait(this, &ImapWatch::wake, m_interval);
    if (self && m_running)
        co_await m_client.noop();
}

QCoro::Task<void> ImapWatch::reportArrivals() {
    QPointer<ImapWatch> self(this);
    const auto selected = m_client.selectedMailbox();
    // Caught in run(), which reports it through failed() and ends the watch.
    if (!selected)
        throw MailError(ErrorKind::Server, QStringLiteral("IDLE"),
                        QStringLiteral("the mailbox is no longer selected"));
    if (selected->messages <= m_known) {
        m_known = selected->messages;
        co_return;
    }
    const quint32 first = m_known + 1;
    const QList<FetchedMessage> fetched = co_await m_client.fetch(
        SequenceSet::from(first), FetchRequest::summary(), ImapClient::Numbers::Sequence);
    if (!self)
        co_return;
    QList<FetchedMessage> arrivals;
    for (const FetchedMessage& message : fetched) {
        // An open range also matches the last message: if only 5 remain, 6:* returns message 5,
        // which was already known.
        if (message.sequence >= first)
            arrivals.append(message);
    }
    const auto now = m_client.selectedMailbox();
    m_known = now ? now->messages : 0;
    // Emitted last, so no member is touched after a handler that may delete this object.
    if (!arrivals.isEmpty())
        Q_EMIT newMessages(arrivals);
}

} // namespace mail::imap
