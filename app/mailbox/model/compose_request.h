#pragma once

#include <optional>

#include "base/app_enums.h"
#include "mailbox/model/mail_list_item.h"

namespace brindle {

// What a compose form opens with: a message to answer or forward, or a draft to edit.
struct ComposeRequest {
    std::optional<MailListItem> source;
    std::optional<MailListItem> draft;
    ComposeMode mode = ComposeMode::newMessage;
};

} // namespace brindle
