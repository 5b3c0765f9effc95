// The mailbox operations of ImapClient: LIST, STATUS, SELECT, CREATE and DELETE.
#include <utility>

#include <QHash>

#include "mail/imap/imap_client.h"
#include "mail/imap/modified_utf7.h"

namespace mail::imap {

// The parameters of these coroutines are taken by value: the body goes on after its first
// suspension, when a reference to a caller's temporary would already dangle.
QCoro::Task<QList<MailboxInfo>> ImapClient::listMailboxes(QString pattern) {
    ImapCommand command("LIST");
    // The empty string is LIST's reference name and goes out as "", so the pattern alone selects
    // the mailboxes.
    command.string("").mailbox(pattern, m_connection.utf8Accepted());
    // Servers with LIST-EXTENDED send the special uses only when asked.
    if (hasCapability("SPECIAL-USE") && hasCapability("LIST-EXTENDED"))
        command.atom("RETURN (SPECIAL-USE)");
    const ImapConnection::Result result = co_await run(std::move(command));
    QList<MailboxInfo> mailboxes;
    for (const ImapResponse& response : result.data) {
        if (response.isData("LIST"))
            mailboxes.append(MailboxInfo::fromResponse(response, m_connection.utf8Accepted()));
    }
    co_return mailboxes;
}

// Needs a server that takes STATUS as a LIST return option (RFC 5819); no capability is tested for
// that here. One round trip then replaces a STATUS command per mailbox.
QCoro::Task<QList<ImapClient::ListedMailbox>> ImapClient::listMailboxesWithStatus(QString pattern) {
    ImapCommand command("LIST");
    command.string("").mailbox(pattern, m_connection.utf8Accepted());
    // statusItems() brings its own parentheses, so the option reads, for example, RETURN
    // (SPECIAL-USE STATUS (MESSAGES UNSEEN UIDNEXT UIDVALIDITY)).
    command.atom(QByteArray("RETURN (") + (hasCapability("SPECIAL-USE") ? "SPECIAL-USE " : "") +
                 "STATUS " + statusItems() + ')');
    const ImapConnection::Result result = co_await run(std::move(command));
    QList<ListedMailbox> mailboxes;
    QHash<QByteArray, qsizetype> byName;
    for (const ImapResponse& response : result.data) {
        if (response.isData("LIST")) {
            ListedMailbox listed{MailboxInfo::fromResponse(response, m_connection.utf8Accepted()),
                                 std::nullopt};
            // The size before the append is the index the entry is about to get: 0 for the first
            // mailbox. The key has to be read before the entry is moved away. If a name is listed
            // twice, the later entry receives the status.
            byName.insert(listed.info.encodedName, mailboxes.size());
            mailboxes.append(std::move(listed));
        }
    }
    // The STATUS answers name their mailbox as the LIST lines do.
    for (const ImapResponse& response : result.data) {
        // A second pass, so that a STATUS line finds its mailbox even when it came before the LIST
        // line. Mailboxes without a STATUS line keep nullopt.
        if (!response.isData("STATUS") || response.values.size() < 2)
            continue;
        const auto found = byName.constFind(response.values[0].bytes());
        if (found == byName.constEnd())
            continue;
        MailboxStatus status;
        status.name = mailboxes[*found].info.name;
        status.readStatusItems(response.values[1]);
        mailboxes[*found].status = status;
    }
    co_return mailboxes;
}

QByteArray ImapClient::statusItems() const {
    return hasCapability("CONDSTORE") ? "(MESSAGES UNSEEN UIDNEXT UIDVALIDITY HIGHESTMODSEQ)"
                                      : "(MESSAGES UNSEEN UIDNEXT UIDVALIDITY)";
}

// Answers are not matched by name: the result carries the caller's spelling, and with no STATUS
// line in the reply only that name is filled in.
QCoro::Task<MailboxStatus> ImapClient::status(QString mailbox) {
    ImapCommand command("STATUS");
    command.mailbox(mailbox, m_connection.utf8Accepted());
    command.atom(statusItems());
    const ImapConnection::Result result = co_await run(std::move(command));
    MailboxStatus status;
    status.name = mailbox;
    for (const ImapResponse& response : result.data) {
        if (response.isData("STATUS") && response.values.size() >= 2)
            status.readStatusItems(response.values[1]);
    }
    co_return status;
}

QCoro::Task<MailboxStatus> ImapClient::select(QString mailbox, bool readOnly) {
    ImapCommand command(readOnly ? "EXAMINE" : "SELECT");
    command.mailbox(mailbox, m_connection.utf8Accepted());
    // Has to come before the command goes out, because the connection drops EXISTS, FLAGS and the
    // mailbox codes unless its state is Selected. The catch below undoes it, but leaves the state
    // alone when the connection was lost meanwhile.
    m_connection.beginSelect(mailbox, readOnly);
    try {
        co_await run(std::move(command));
    } catch (const MailError&) {
        // A failed SELECT leaves no mailbox selected (RFC 3501 6.3.1).
        if (m_connection.state() == ImapConnection::State::Selected)
            m_connection.setState(ImapConnection::State::Authenticated);
        throw;
    }
    // A copy: QCoro moves out of a non-const lvalue handed to co_return, which would
    // empty the connection's own record of the selected mailbox.
    co_return std::as_const(m_connection).selected();
}

std::optional<MailboxStatus> ImapClient::selectedMailbox() const {
    // The connection's record is not cleared by a failed SELECT, so the state decides whether it
    // counts.
    if (m_connection.state() != ImapConnection::State::Selected)
        return std::nullopt;
    return m_connection.selected();
}

QCoro::Task<void> ImapClient::createMailbox(QString mailbox) {
    co_await run(ImapCommand("CREATE").mailbox(mailbox, m_connection.utf8Accepted()));
}

QCoro::Task<void> ImapClient::deleteMailbox(QString mailbox) {
    co_await run(ImapCommand("DELETE").mailbox(mailbox, m_connection.utf8Accepted()));
}

} // namespace mail::imap
