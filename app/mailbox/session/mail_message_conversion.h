#pragma once

#include <QString>

#include "mailbox/model/mail_list_item.h"
#include "mailbox/session/mail_message_handle.h"

namespace brindle {

// Turns a message of the mail library into the item that the screens show. Decoding
// failures never fail a conversion: a part that does not decode is left out (and
// logged), a subject falls back to its raw form. The marks are left to the caller, who
// has the server's flags.
MailListItem toMailListItem(const MailMessageHandle& message, bool includeBody = false,
                            bool sentFolder = false);
// The subject with its encoded words decoded (Korean labels read as CP949).
QString decodeMailSubject(const MailMessageHandle& message);
// Tags and runs of blanks become one blank; at most 130 characters and "…".
QString buildPreviewText(const QString& text);
// Orders newest first: the later date, then the larger numeric id.
bool compareMailListItemsNewestFirst(const MailListItem& a, const MailListItem& b);

} // namespace brindle
