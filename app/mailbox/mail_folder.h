#pragma once

#include <QString>

#include "core/app_enums.h"

// One folder of the folder list. The key is the mailbox path on the server,
// "__all__" for the all-mail folder and "custom__" followed by the name for a folder
// that exists only on the web API.
struct MailFolder {
    QString key;
    QString displayName;
    MailFolderKind kind = MailFolderKind::custom;
    int messageCount = 0;
    int unreadCount = 0;
};
