#pragma once

#include <optional>

#include <QString>

#include "base/app_enums.h"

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
    // The server mailbox the folder shows (the inbox for the all-mail folder); none for a
    // folder that only the web API knows.
    std::optional<QString> mailbox;

    MailFolder withCounts(int messages, int unread) const {
        MailFolder copy = *this;
        copy.messageCount = messages;
        copy.unreadCount = unread;
        return copy;
    }
};

} // namespace brindle
