// The new-mail listener of MailSessionService: a connection of its own that selects the
// inbox and watches it, so that a listener event never waits behind a user operation.
#include <algorithm>
#include <exception>

#include <QDebug>
#include <QPointer>

#include "base/app_clock.h"
#include "base/detached_task.h"
#include "mail/imap/imap_watch.h"
#include "mail/net/mail_error.h"
#include "mailbox/session/mail_message_conversion.h"
#include "mailbox/session/mail_session_service.h"

namespace brindle {

using mail::imap::FetchedMessage;
using mail::imap::ImapClient;
using mail::imap::ImapWatch;

namespace {

// Rethrows the stored exception to find its type, so failure must not be null. MailError comes
// before std::exception so that its own message() is used.
QString describeFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const mail::MailError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

bool MailSessionService::isIncomingMailListenerRunning() const {
    return m_listenerWatch && m_listenerWatch->isRunning() && m_listenerClient &&
           m_listenerClient->isConnected();
}

QCoro::Task<> MailSessionService::startIncomingMailListener() {
    // A listener that is connected and logged in is left alone; one still in its handshake is
    // stopped and replaced below.
    if (m_listenerClient && m_listenerClient->isConnected() && m_listenerClient->isLoggedIn())
        co_return;
    if (!m_account)
        co_return;
    // Stopping cancels a waiting retry and makes an older attempt give up. It also clears
    // m_listenerWanted, so the flag can be set only after it.
    co_await stopIncomingMailListener();
    m_listenerWanted = true;
    co_await openListener(false);
}

// Makes one attempt: connect, log in, find the inbox, select it, start the watch. Callers make
// sure that m_account is set. After each wait on the server overtaken() is asked before a member
// is touched, because the service may be gone or a newer attempt may own the members by then.
QCoro::Task<> MailSessionService::openListener(bool reconnecting) {
    QPointer<MailSessionService> self(this);
    const int generation = ++m_listenerGeneration;
    // A stop or another start meanwhile makes this attempt give up.
    auto overtaken = [self, this, generation] {
        // self is tested first: once the service is gone, its generation must not be read.
        return !self || generation != m_listenerGeneration;
    };
    const MailAccountSettings account = *m_account;
    m_listenerClient = std::make_unique<ImapClient>(account.imapSettings());
    ImapClient* client = m_listenerClient.get();
    std::exception_ptr failure;
    try {
        co_await client->connectToServer();
        if (overtaken())
            co_return;
        co_await client->login(account.userName, account.incoming.password);
        if (overtaken())
            co_return;
        const QString everything = QStringLiteral("*");
        const QList<mail::imap::MailboxInfo> listed = co_await client->listMailboxes(everything);
        if (overtaken())
            co_return;
        const auto inbox =
            std::find_if(listed.begin(), listed.end(),
                         [](const mail::imap::MailboxInfo& info) { return info.isInbox(); });
        if (inbox == listed.end()) {
            // Nothing to watch: not a failure, and nothing to come back to.
            m_listenerWanted = false;
            dropListener();
            co_return;
        }
        const QString inboxName = inbox->name;
        const mail::imap::MailboxStatus status = co_await client->select(inboxName, true);
        if (overtaken())
            co_return;
        m_listenerWatch = std::make_unique<ImapWatch>(*client);
        m_listenerWatch->setInterval(ImapWatch::kDefaultInterval);
        // Captured by value, since the handler runs long after this coroutine has ended; both come
        // from the SELECT that the watch runs under.
        const QString mailbox = status.name;
        const quint32 uidValidity = status.uidValidity;
        connect(
            m_listenerWatch.get(), &ImapWatch::newMessages, this,
            [this, mailbox, uidValidity](const QList<FetchedMessage>& messages) {
                for (const FetchedMessage& message : messages) {
                    // A message that fails to convert costs only itself: the loop goes on, and no
                    // exception leaves the slot into Qt's signal delivery.
                    try {
                        const MailListItem item = toMailListItem(
                            MailMessageHandle::fromFetched(message, mailbox, uidValidity));
                        Q_EMIT incomingMail(
                            item.withSeen(message.flags &&
                                          FetchedMessage::containsFlag(*message.flags, "\\Seen"))
                                .withFlagged(message.flags && FetchedMessage::containsFlag(
                                                                  *message.flags, "\\Flagged")));
                    } catch (...) {
                        qWarning().noquote() << "Incoming mail mapping failed: " +
                                                    describeFailure(std::current_exception());
                    }
                }
            });
        connect(m_listenerWatch.get(), &ImapWatch::failed, this, [](const mail::MailError& error) {
            qWarning().noquote() << "Incoming mail event failed: " + error.message();
        });
        // The watch ends on its own only when the connection failed under it.
        connect(m_listenerWatch.get(), &ImapWatch::stopped, this, [this, generation] {
            // Ignores the end of a watch that a newer attempt has replaced or that was stopped on
            // request.
            if (generation == m_listenerGeneration && m_listenerWanted)
                scheduleListenerRetry();
        });
        // Started last, when the handlers are connected, so that no signal is missed.
        m_listenerWatch->start();
        // Getting this far resets the back-off: the next loss begins with the short delay again.
        m_listenerRetryDelay = kListenerRetryFirst;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    qWarning().noquote() << "Incoming mail listener failed: " + describeFailure(failure);
    // An overtaken attempt must not drop the listener, as m_listenerClient may already belong to
    // the newer one.
    if (overtaken())
        co_return;
    dropListener();
    // A first start that fails waits for the next start; a reconnect keeps trying.
    if (reconnecting)
        scheduleListenerRetry();
    else
        m_listenerWanted = false;
}

// Clears away the old connection and starts a one-shot timer. The delay doubles with each call
// that starts it: a first delay d gives waits of d, 2d, 4d and so on up to kListenerRetryCap.
void MailSessionService::scheduleListenerRetry() {
    // One pending retry is enough; going on would restart the timer and double the delay twice for
    // one loss.
    if (m_listenerRetry && m_listenerRetry->isActive())
        return;
    dropListener();
    if (!m_account) {
        m_listenerWanted = false;
        return;
    }
    if (!m_listenerRetry) {
        m_listenerRetry = std::make_unique<AppTimer>();
        m_listenerRetry->setSingleShot(true);
        connect(m_listenerRetry.get(), &AppTimer::timeout, this, [this] {
            // Asked again when the timer fires, since openListener dereferences m_account.
            if (!m_listenerWanted || !m_account)
                return;
            startDetached(openListener(true), QStringLiteral("Incoming mail listener"));
        });
    }
    m_listenerRetry->start(m_listenerRetryDelay);
    m_listenerRetryDelay = std::min(m_listenerRetryDelay * 2, kListenerRetryCap);
}

void MailSessionService::dropListener() {
    // The watch goes first: it holds the client.
    if (m_listenerWatch) {
        // Disconnected before the stop, so that its stopped signal cannot lead back here and
        // schedule a retry.
        m_listenerWatch->disconnect(this);
        m_listenerWatch->stop();
        // Deletion is deferred because this can run inside the watch's own stopped signal, through
        // scheduleListenerRetry.
        m_listenerWatch.release()->deleteLater();
    }
    if (m_listenerClient) {
        m_listenerClient->disconnectFromServer();
        // Deferred as well: a suspended openListener may still be waiting inside a call of this
        // client.
        m_listenerClient.release()->deleteLater();
    }
}

QCoro::Task<> MailSessionService::stopIncomingMailListener() {
    m_listenerWanted = false;
    // Makes an openListener that is still suspended give up at its next check.
    ++m_listenerGeneration;
    if (m_listenerRetry)
        m_listenerRetry->stop();
    m_listenerRetryDelay = kListenerRetryFirst;
    dropListener();
    co_return;
}

} // namespace brindle
