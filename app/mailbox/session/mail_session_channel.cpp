#include "mailbox/session/mail_session_channel.h"

namespace brindle {

MailSessionChannel::MailSessionChannel(mail::imap::ImapSettings settings)
    : m_client(new mail::imap::ImapClient(std::move(settings)))
    , m_queue(m_client) {}

MailSessionChannel::~MailSessionChannel() {
    // The last lease may go inside a resumption that the client's own work started.
    m_client->disconnectFromServer();
    m_client->deleteLater();
}

} // namespace brindle
