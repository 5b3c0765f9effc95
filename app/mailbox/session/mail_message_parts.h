#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "mail/mime/mime_part.h"
#include "mailbox/model/mail_attachment_info.h"
#include "mailbox/session/mail_message_handle.h"

namespace brindle {

// The parts of a fetched message: its attachments and the images its HTML shows.

// The message's parts in document order, the top part first; empty without a body.
QList<const mail::mime::MimePart*> flattenMimeParts(const MailMessageHandle& message);
// The parts with disposition attachment and a file name, each under a safe base name;
// a part that the HTML still names by Content-ID and that has no content is left out.
QList<MailAttachmentInfo> collectAttachments(const MailMessageHandle& message, const QString& html);
// The HTML prepared for display: sanitised, image addresses made absolute, and the
// message's images (by Content-ID or Content-Location) put in as data URLs.
std::optional<QString> inlineCidImages(const MailMessageHandle& message,
                                       const std::optional<QString>& html);

} // namespace brindle
