/*
 * Each change returns an altered copy and leaves the original as it was; the copies still share
 * one message handle, so the parsed message is not duplicated.
 */
#include "mailbox/model/mail_list_item.h"

namespace brindle {

MailListItem MailListItem::withSeen(bool on) const {
    MailListItem copy = *this;
    copy.seen = on;
    return copy;
}

MailListItem MailListItem::withFlagged(bool on) const {
    MailListItem copy = *this;
    copy.flagged = on;
    return copy;
}

MailListItem MailListItem::withBodyLoaded(bool loaded) const {
    MailListItem copy = *this;
    copy.bodyLoaded = loaded;
    return copy;
}

} // namespace brindle
