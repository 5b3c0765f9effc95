/*
 * Opens, keeps and drops one account's IMAP connection. client() hands out the live connection or
 * logs in a new one, retrying refused logins, and the session keeps ownership of what it returns.
 * The destructor goes through reset(), so both end a connection the same way.
 */
#include "mailbox_session.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <qcoro/qcorotimer.h>

namespace emulator {

namespace {

mail::imap::ImapSettings imapSettings(const MailServerOptions& server) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The given certificates are added to the default ones, not put in their place.
    if (!server.caFile.empty())
        tls.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(server.caFile)));
    mail::ServerAddress address{QString::fromStdString(server.host),
                                static_cast<quint16>(server.port), tls};
    return {address, std::chrono::seconds(10), std::chrono::seconds(20)};
}

} // namespace

MailboxSession::MailboxSession(const MailServerOptions& server, QString email)
    : m_settings(imapSettings(server))
    , m_email(std::move(email))
    , m_master(QString::fromStdString(server.masterUser))
    , m_masterPassword(QString::fromStdString(server.masterPassword)) {}

MailboxSession::~MailboxSession() {
    reset();
}

bool MailboxSession::isConnected() const {
    return m_client && m_client->isLoggedIn();
}

void MailboxSession::reset() {
    if (!m_client)
        return;
    m_client->disconnectFromServer();
    // Ownership leaves the unique_ptr first, so m_client is null at once while Qt deletes the
    // object later from its event loop.
    m_client.release()->deleteLater();
}

QCoro::Task<mail::imap::ImapClient*> MailboxSession::client() {
    if (isConnected())
        co_return m_client.get();
    reset();
    // The mail server reads its users file at most once a second, so an account made a
    // moment ago may be refused once or twice before it is known.
    for (int attempt = 1;; ++attempt) {
        auto client = std::make_unique<mail::imap::ImapClient>(m_settings);
        co_await client->connectToServer();
        try {
            if (m_master.isEmpty())
                co_await client->login(m_email, m_password);
            else
                co_await client->login(m_email + u'*' + m_master, m_masterPassword);
            // Stored only after a successful login, so a failed attempt never leaves a half-open
            // client in the session.
            m_client = std::move(client);
            co_return m_client.get();
        } catch (const mail::MailError& error) {
            client->disconnectFromServer();
            // Only refused logins are retried, up to four attempts with three pauses, about 3.3
            // seconds of waiting.
            if (error.kind() != mail::ErrorKind::Authentication || attempt == 4)
                throw;
        }
        // The pause stands outside the handler because co_await is not allowed inside a catch
        // block.
        const std::chrono::milliseconds pause(1100);
        co_await QCoro::sleepFor(pause);
    }
}

} // namespace emulator
