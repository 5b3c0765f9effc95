/*
 * Chooses a folder's label and decides whether it goes through translation.
 */
#include "mailbox/views/mail_folder_display_name.h"

#include "i18n/translate.h"

namespace brindle {

QString mailFolderDisplayName(const QWidget* context, const std::optional<MailFolder>& folder) {
    if (!folder)
        return translate(context, QStringLiteral("메일함"));
    // Returns before translate, so a custom name that matches a translatable text stays unchanged.
    if (folder->kind == MailFolderKind::custom)
        return folder->displayName;
    return translate(context, folder->displayName);
}

} // namespace brindle
