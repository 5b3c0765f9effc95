#pragma once

#include <optional>

#include <QString>

#include "mailbox/model/mail_folder.h"

class QWidget;

namespace brindle {

// A custom folder's own name as it is; a system folder's name in the display language;
// "메일함" without a folder.
QString mailFolderDisplayName(const QWidget* context, const std::optional<MailFolder>& folder);

} // namespace brindle
