#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "base/app_enums.h"
#include "base/json.h"
#include "mailbox/model/mail_folder.h"

namespace brindle {

// One folder as the web API counts it. The system name is "inbox", "sent", "drafts",
// "spam", "trash", or "custom__" followed by the name of a user's own folder.
struct MailFolderStatus {
    QString systemName;
    QString name;
    int count = 0;
    int unreadCount = 0;

    static constexpr QLatin1StringView kCustomPrefix{"custom__"};
    bool isCustom() const { return systemName.startsWith(kCustomPrefix); }
};

// A count that is present but no number throws std::invalid_argument, which fails the
// reply as a whole.
MailFolderStatus readMailFolderStatus(const Json& object);
// The elements of the array that are objects, in order; nothing for a non-array.
QList<Json> readJsonObjectList(const Json& value);
QList<MailFolderStatus> readMailFolderStatuses(const Json& value);

// The web API's name of a system folder kind; none for the all-mail and custom kinds.
std::optional<QString> mailFolderKindApiName(MailFolderKind kind);
// The key by which a folder finds its status: the all-mail folder shows the inbox's.
QString mailFolderStatusKey(const MailFolder& folder);
// The folder name the web API takes in its requests.
QString apiFolderName(const MailFolder& folder);
// Trimmed and lower-cased: how folder names are matched across the two sides.
QString folderNameMatchKey(const QString& name);

} // namespace brindle
