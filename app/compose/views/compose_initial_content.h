#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/app_enums.h"
#include "compose/model/compose_data.h"
#include "mailbox/model/compose_request.h"
#include "mailbox/model/mail_list_item.h"

namespace brindle {

// What a compose form starts with, worked out from its request before any widget
// holds it: the subject, the quoted source, the attachments carried over and the To
// list.

// "Re:" or "Fwd:" before the source's subject, unless it starts with it already.
QString composeSubjectFor(ComposeMode mode, const MailListItem& source);
// A draft's subject, without the stand-in of a missing one.
QString draftSubjectOf(const MailListItem& draft);
// The header lines and body text of the source; empty when the source has no text.
QString composeQuoteFor(ComposeMode mode, const MailListItem& source);
// The quote as an escaped, grey block: markup in the source shows as characters.
QString composeQuoteHtml(const QString& quote);
// The attachments whose content was loaded and is not empty, in their order.
QList<ComposeAttachment> loadedAttachmentsOf(const MailListItem& item);
// The To list the form starts with: the draft's, or whom a reply answers.
QStringList initialComposeRecipients(const ComposeRequest& request, const QString& accountAddress);

} // namespace brindle
