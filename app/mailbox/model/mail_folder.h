#pragma once

#include <optional>

#include <QString>

#include "base/app_enums.h"
#include "mail/imap/mailbox_info.h"

namespace brindle {

// One folder of the folder list. The key is the mailbox path on the server,
// "__all__" for the all-mail folder and "custom__" followed by the name for a folder
// that exists only on the web API (which has no server mailbox).
struct MailFolder {
    QString key;
    QString displayName;
    MailFolderKind kind = MailFolderKind::custom;
    int messageCount = 0;
    int unreadCount = 0;
    std::optional<mail::imap::MailboxInfo> mailbox;

    MailFolder withCounts(int messages, int unread) const {
        MailFolder copy = *this;
        copy.messageCount = messages;
        copy.unreadCount = unread;
        return copy;
    }
};

} // namespace brindle
