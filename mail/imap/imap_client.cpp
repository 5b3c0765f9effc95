#include "mail/imap/imap_client.h"

#include "mail/net/sasl_plain.h"

namespace mail::imap {

namespace {

// Response codes that mean the credentials themselves were refused (RFC 5530).
bool isCredentialRefusal(const QByteArray& code) {
    return code.isEmpty() || code == "AUTHENTICATIONFAILED" || code == "AUTHORIZATIONFAILED" ||
           code == "EXPIRED";
}

} // namespace

ImapClient::ImapClient(ImapSettings settings, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_connection(this) {
    connect(&m_connection, &ImapConnection::existsChanged, this, &ImapClient::existsChanged);
    connect(&m_connection, &ImapConnection::expunged, this, &ImapClient::expunged);
    connect(&m_connection, &ImapConnection::vanished, this, &ImapClient::vanished);
    connect(&m_connection, &ImapConnection::messageUpdated, this, &ImapClient::messageUpdated);
    connect(&m_connection, &ImapConnection::alert, this, &ImapClient::alert);
    connect(&m_connection, &ImapConnection::closed, this, &ImapClient::connectionLost);
}

QCoro::Task<void> ImapClient::connectToServer() {
    co_await m_connection.open(m_settings.server, m_settings.connectTimeout);
    if (m_connection.capabilities().isEmpty())
        co_await run(ImapCommand("CAPABILITY"));
}

QCoro::Task<void> ImapClient::login(QString user, QString password) {
    if (m_connection.state() == ImapConnection::State::Disconnected)
        throw MailError(ErrorKind::Network, QStringLiteral("LOGIN"),
                        QStringLiteral("not connected"));
    if (m_connection.state() == ImapConnection::State::NotAuthenticated) {
        co_await authenticate(user, password);
        m_connection.setState(ImapConnection::State::Authenticated);
    }
    co_await enableExtensions();
}

QCoro::Task<void> ImapClient::authenticate(QString user, QString password) {
    const bool plain = m_connection.hasCapability("AUTH=PLAIN");
    const QString name = plain ? QStringLiteral("AUTHENTICATE") : QStringLiteral("LOGIN");
    const SaslPlain::Credentials credentials = SaslPlain::credentials(user, password, name);
    if (!plain && m_connection.hasCapability("LOGINDISABLED"))
        throw MailError(ErrorKind::Server, name,
                        QStringLiteral("the server offers no way to log in"));

    // Capabilities sent before login may differ afterwards; only the new list counts.
    m_connection.setCapabilities({});
    try {
        if (plain) {
            // The credentials go as the answer to the server's "+", never on the
            // command line, and only once.
            QByteArray response = SaslPlain::response(credentials);
            // A second challenge gets "*", which cancels the exchange. (Named, not a
            // temporary inside co_await: GCC 12 destroys such temporaries twice.)
            ImapConnection::ContinuationHandler answer = [response](const ImapResponse&) mutable {
                return std::exchange(response, QByteArray("*"));
            };
            ImapCommand command("AUTHENTICATE");
            command.atom("PLAIN");
            co_await m_connection.execute(std::move(command), m_settings.commandTimeout,
                                          std::move(answer));
        } else {
            co_await run(
                ImapCommand("LOGIN").string(credentials.user).secret(credentials.password));
        }
    } catch (const MailError& error) {
        if (error.kind() == ErrorKind::Server && isCredentialRefusal(error.responseCode()))
            throw MailError(ErrorKind::Authentication, name, error.serverText(),
                            error.responseCode());
        throw;
    }
    if (m_connection.capabilities().isEmpty())
        co_await run(ImapCommand("CAPABILITY"));
}

QCoro::Task<void> ImapClient::enableExtensions() {
    if (!m_connection.hasCapability("ENABLE"))
        co_return;
    ImapCommand command("ENABLE");
    bool any = false;
    for (const char* extension : {"QRESYNC", "UTF8=ACCEPT"}) {
        if (m_connection.hasCapability(extension) && !m_connection.isEnabled(extension)) {
            command.atom(extension);
            any = true;
        }
    }
    if (any)
        co_await run(std::move(command));
}

QCoro::Task<void> ImapClient::logout() {
    if (m_connection.state() == ImapConnection::State::Disconnected)
        co_return;
    try {
        co_await run(ImapCommand("LOGOUT"));
    } catch (const MailError&) {
        // The session ends either way; a server that hangs up first is fine.
    }
    m_connection.close();
}

void ImapClient::disconnectFromServer() {
    m_connection.close();
}

bool ImapClient::isConnected() const {
    return m_connection.state() != ImapConnection::State::Disconnected;
}

bool ImapClient::isLoggedIn() const {
    return m_connection.state() == ImapConnection::State::Authenticated ||
           m_connection.state() == ImapConnection::State::Selected;
}

bool ImapClient::hasCapability(const QByteArray& capability) const {
    return m_connection.hasCapability(capability);
}

bool ImapClient::isEnabled(const QByteArray& extension) const {
    return m_connection.isEnabled(extension);
}

QCoro::Task<ImapConnection::Result>
ImapClient::run(ImapCommand command, std::optional<std::chrono::milliseconds> timeout,
                ImapConnection::DataHandler onData) {
    co_return co_await m_connection.execute(
        std::move(command), timeout.value_or(m_settings.commandTimeout), {}, std::move(onData));
}

QCoro::Task<void> ImapClient::noop() {
    co_await run(ImapCommand("NOOP"));
}

QCoro::Task<void> ImapClient::idle(Deadline until, std::function<bool()> shouldEnd) {
    if (!m_connection.hasCapability("IDLE")) {
        co_await noop();
        co_return;
    }
    co_await m_connection.idle(until, std::move(shouldEnd), m_settings.commandTimeout);
}

void ImapClient::interruptIdle() {
    m_connection.interruptIdle();
}

} // namespace mail::imap
