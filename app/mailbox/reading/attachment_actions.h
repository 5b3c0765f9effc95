#pragma once

#include <QList>
#include <qcoro/qcorotask.h>

#include "mailbox/model/mail_attachment_info.h"

class QWidget;

namespace brindle {

// An image whose content came with the message.
bool isPreviewableAttachment(const MailAttachmentInfo& attachment);
bool hasAttachmentContent(const MailAttachmentInfo& attachment);

// Asks where to save under the attachment's safe name and writes it there whole or not
// at all; a failure says so while the context is still shown.
QCoro::Task<> saveAttachment(QWidget* context, MailAttachmentInfo attachment);

// The image preview over the window, at the tapped one among the previewable ones;
// nothing when the tapped one is not among them.
void showAttachmentPreview(QWidget* context, const QList<MailAttachmentInfo>& attachments,
                           int index);

} // namespace brindle
