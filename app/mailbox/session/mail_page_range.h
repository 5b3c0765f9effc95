#pragma once

#include <optional>

#include "mail/imap/sequence_set.h"

namespace brindle {

// The sequence numbers of one page, counted from the newest message. Page 1 is open at
// the top, so messages that arrive meanwhile come with it. None past the last page.
std::optional<mail::imap::SequenceSet> mailPageRange(quint32 messageCount, int pageSize, int page);

} // namespace brindle
