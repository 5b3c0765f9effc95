#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "mail/mime/mime_part.h"
#include "mailbox/model/mail_attachment_info.h"
#include "mailbox/session/mail_message_handle.h"

namespace brindle {

// The parts of a fetched message: the text it shows, its attachments and the images its
// HTML shows. Whatever the message holds is shown or listed.

// The message's parts in document order, the top part first; empty without a body.
QList<const mail::mime::MimePart*> flattenMimeParts(const MailMessageHandle& message);
// The plain text of the body: every text part it shows, in order; none when it shows none.
std::optional<QString> bodyPlainText(const MailMessageHandle& message);
// The HTML of the body, not yet prepared: its HTML parts in order, plain-text parts
// between them as preformatted text; none when it shows no HTML.
std::optional<QString> bodyHtml(const MailMessageHandle& message);
// Every part that the body does not show, each under a safe name, in document order:
// attachments, parts without a name, forwarded messages and the attachments inside them.
// An image that the prepared HTML shows is left out.
QList<MailAttachmentInfo> collectAttachments(const MailMessageHandle& message, const QString& html);
// The HTML prepared for display: sanitised, image addresses made absolute, and the
// message's images (by Content-ID or Content-Location) put in as data URLs.
std::optional<QString> inlineCidImages(const MailMessageHandle& message,
                                       const std::optional<QString>& html);

} // namespace brindle
