#include "mailbox/model/mail_list_item.h"

namespace brindle {

MailListItem MailListItem::copyWith(std::optional<bool> newSeen, std::optional<QString> newPreview,
                                    std::optional<bool> newFlagged,
                                    std::optional<bool> newBodyLoaded) const {
    MailListItem copy = *this;
    if (newSeen) {
        copy.seen = *newSeen;
        copy.message = copy.message.withFlag("\\Seen", *newSeen);
    }
    if (newPreview)
        copy.preview = *newPreview;
    if (newFlagged) {
        copy.flagged = *newFlagged;
        copy.message = copy.message.withFlag("\\Flagged", *newFlagged);
    }
    if (newBodyLoaded)
        copy.bodyLoaded = *newBodyLoaded;
    return copy;
}

} // namespace brindle
