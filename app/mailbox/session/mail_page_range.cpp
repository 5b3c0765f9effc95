/*
 * Turns a page number into sequence numbers counted down from the highest: 95 messages in pages of
 * 30 give 66:*, 36:65, 6:35 and 1:5, then none.
 */
#include "mailbox/session/mail_page_range.h"

#include <algorithm>

namespace brindle {

std::optional<mail::imap::SequenceSet> mailPageRange(quint32 messageCount, int pageSize, int page) {
    if (messageCount < 1)
        return std::nullopt;
    // In 64 bits number * size cannot overflow.
    const qint64 size = std::max(pageSize, 1);
    const qint64 number = std::max(page, 1);
    const qint64 count = messageCount;
    const qint64 first = std::max<qint64>(1, count - number * size + 1);
    if (number == 1)
        return mail::imap::SequenceSet::from(quint32(first));
    const qint64 last = count - size * (number - 1);
    if (last < 1)
        return std::nullopt;
    return mail::imap::SequenceSet::range(quint32(first), quint32(last));
}

} // namespace brindle
