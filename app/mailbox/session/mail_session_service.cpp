#include "mailbox/session/mail_session_service.h"

#include <QDebug>
#include <QPointer>

#include "base/app_clock.h"
#include "mail/imap/imap_watch.h"
#include "mail/net/mail_error.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_session_state_error.h"

namespace brindle {

namespace {

QCoro::Task<> logIn(MailSessionChannel& channel, MailAccountSettings account) {
    co_await channel.client().connectToServer();
    co_await channel.client().login(account.userName, account.incoming.password);
}

} // namespace

MailSessionService::MailSessionService() = default;

MailSessionService::~MailSessionService() {
    dropListener();
}

QCoro::Task<> MailSessionService::connectAccount(QString address, QString password) {
    QPointer<MailSessionService> self(this);
    m_address = address.trimmed().toLower();
    m_account = createMailAccountSettings(m_address, password);
    if (m_channel) {
        // A second sign-in replaces the first connection.
        std::shared_ptr<MailSessionChannel> previous = std::move(m_channel);
        previous->client().disconnectFromServer();
    }
    const MailAccountSettings account = *m_account;
    auto channel = std::make_shared<MailSessionChannel>(account.imapSettings());
    try {
        co_await logIn(*channel, account);
    } catch (const mail::MailError& error) {
        throw MailGatewayError::fromConnectFailure(error);
    }
    if (!self)
        co_return;
    m_channel = std::move(channel);
}

QCoro::Task<> MailSessionService::disconnect() {
    m_selectedMailbox.reset();
    m_trashMailbox.reset();
    std::shared_ptr<MailSessionChannel> channel = std::move(m_channel);
    m_account.reset();
    co_await stopIncomingMailListener();
    if (!channel || !channel->client().isConnected())
        co_return;
    // Without waiting for the channel's turn: LOGOUT goes right after the command on the
    // wire, and the operations still queued find the connection gone when their turn
    // comes, so a sign-out never waits behind a backlog of mail work.
    co_await channel->client().logout();
}

std::shared_ptr<MailSessionChannel> MailSessionService::requireChannel() const {
    if (!m_channel || !m_channel->client().isConnected())
        throw MailSessionStateError();
    return m_channel;
}

mail::imap::ImapClient& MailSessionService::requireConnectedClient() const {
    return requireChannel()->client();
}

bool MailSessionService::isConnected() const {
    return m_channel && m_channel->client().isConnected();
}

namespace {

// A refused password stays refused until the user signs in again: another login per
// operation would only repeat the refusal (and count against the account's lockout).
bool staysRefused(const MailSessionChannel& channel) {
    return channel.connectFailure() &&
           channel.connectFailure()->kind() == MailGatewayFailureKind::authentication;
}

[[noreturn]] void throwNotConnected(const MailSessionChannel& channel) {
    if (channel.connectFailure())
        throw *channel.connectFailure();
    throw MailSessionStateError();
}

} // namespace

QCoro::Task<MailSessionChannel::Lease> MailSessionService::acquire() {
    if (m_channel && !m_channel->client().isConnected() && !m_channel->isConnecting() &&
        !staysRefused(*m_channel) && m_account)
        co_return co_await reconnect();
    std::shared_ptr<MailSessionChannel> channel = m_channel;
    if (!channel)
        throw MailSessionStateError();
    if (!channel->isConnecting() && !channel->client().isConnected())
        throwNotConnected(*channel);
    mail::CommandQueue::Turn turn = co_await channel->queue().acquire();
    // The session may have let the connection go while this operation waited, or the
    // reconnect it waited behind failed.
    if (!channel->client().isConnected())
        throwNotConnected(*channel);
    co_return MailSessionChannel::Lease(std::move(channel), std::move(turn));
}

QCoro::Task<MailSessionChannel::Lease> MailSessionService::reconnect() {
    // Servers end idle sessions (Dovecot after 30 minutes); the client comes back once per
    // operation that finds it gone. The operations waiting for it get the classified
    // failure; a refused password is kept, any other failure left to the next operation.
    const MailAccountSettings account = *m_account;
    auto channel = std::make_shared<MailSessionChannel>(account.imapSettings());
    channel->setConnecting(true);
    m_channel = channel;
    mail::CommandQueue::Turn turn = co_await channel->queue().acquire();
    std::optional<MailGatewayError> failure;
    try {
        co_await logIn(*channel, account);
    } catch (const mail::MailError& error) {
        qWarning().noquote() << "Mail session reconnect failed: " << error.message();
        failure = MailGatewayError::fromConnectFailure(error);
    }
    channel->setConnecting(false);
    if (failure) {
        channel->setConnectFailure(*failure);
        channel->client().disconnectFromServer();
        throw *failure;
    }
    co_return MailSessionChannel::Lease(std::move(channel), std::move(turn));
}

void MailSessionService::setSenderName(const QString& name) {
    m_displayName = name.trimmed();
}

} // namespace brindle
