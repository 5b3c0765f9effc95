#pragma once

#include <memory>
#include <optional>

#include "mail/imap/imap_client.h"
#include "mail/net/command_queue.h"
#include "mailbox/session/mail_gateway_error.h"

namespace brindle {

// One connection of the mail session: its client, and the turn that makes the
// session's operations run one after another (each is several commands that must not
// interleave with another operation's SELECT). Operations hold it shared, so a
// connection that the session lets go lives until the operations on it have ended.
class MailSessionChannel {
public:
    // An operation's turn on the channel. The turn passes on when the lease goes.
    class Lease {
    public:
        Lease(std::shared_ptr<MailSessionChannel> channel, mail::CommandQueue::Turn turn)
            : m_channel(std::move(channel))
            , m_turn(std::make_unique<mail::CommandQueue::Turn>(std::move(turn))) {}

        mail::imap::ImapClient& client() const { return m_channel->client(); }

    private:
        // Declared first, so the turn is given back while the queue still exists.
        std::shared_ptr<MailSessionChannel> m_channel;
        // Held apart so that a lease can be moved into a task's result.
        std::unique_ptr<mail::CommandQueue::Turn> m_turn;
    };

    explicit MailSessionChannel(mail::imap::ImapSettings settings);
    ~MailSessionChannel();
    MailSessionChannel(const MailSessionChannel&) = delete;
    MailSessionChannel& operator=(const MailSessionChannel&) = delete;

    mail::imap::ImapClient& client() const { return *m_client; }
    mail::CommandQueue& queue() { return m_queue; }
    // Set while the connection is being made again; operations then wait their turn.
    bool isConnecting() const { return m_connecting; }
    void setConnecting(bool connecting) { m_connecting = connecting; }
    // Why the connection could not be made again: what the operations that waited for
    // it report instead of a bare "not connected".
    const std::optional<MailGatewayError>& connectFailure() const { return m_connectFailure; }
    void setConnectFailure(MailGatewayError failure) { m_connectFailure = std::move(failure); }

private:
    mail::imap::ImapClient* m_client;
    mail::CommandQueue m_queue;
    bool m_connecting = false;
    std::optional<MailGatewayError> m_connectFailure;
};

} // namespace brindle
