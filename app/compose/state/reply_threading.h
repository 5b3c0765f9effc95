#pragma once

#include "compose/model/compose_data.h"
#include "mailbox/model/mail_list_item.h"

namespace brindle {

// Names the source's Message-ID and References in the reply, so that it threads in
// the recipients' mail programs. A source the server never described adds nothing.
void threadAsReplyTo(ComposeData& data, const MailListItem& source);

} // namespace brindle
