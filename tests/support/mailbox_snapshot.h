#pragma once

#include <map>
#include <set>

#include <QString>

#include "mail/imap/imap_client.h"

namespace brindle::test {

// What a connection sees of an account's mailbox: per folder, each message as its
// Message-ID and its flags (\Recent aside), so that two views of the server compare
// whatever UIDs the messages have.
using MailboxSnapshot = std::map<QString, std::multiset<QString>>;

MailboxSnapshot snapshotMailbox(mail::imap::ImapClient& client);

} // namespace brindle::test
