#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "mail/mime/mail_address.h"

namespace mail::mime {

// A file that goes with a message: an attachment, or an inline image that the HTML
// names by its Content-ID (without angle brackets).
struct MimeAttachment {
    QString fileName;
    QByteArray content;
    QByteArray mediaType;
    QString contentId;
};

// Everything an outgoing message is made of. Rendered as
//   multipart/mixed
//     multipart/related
//       multipart/alternative: text/plain, text/html (both UTF-8)
//       the inline images
//     the attachments
// whatever parts are present, so every message has the same shape.
struct OutgoingMessage {
    enum class TextEncoding {
        // Each text part quoted-printable when it needs it, else 7bit.
        PerPart,
        // Both text parts quoted-printable when either holds a character above 126.
        Together,
    };

    MailAddress from;
    QList<MailAddress> to;
    QList<MailAddress> cc;
    QList<MailAddress> bcc;
    QString subject;
    // Invalid means the time of rendering.
    QDateTime date;
    // Without angle brackets; empty means a fresh one for the From domain.
    QByteArray messageId;
    // Threading of a reply, ids without angle brackets; none for new mail.
    QByteArray inReplyTo;
    QList<QByteArray> references;
    QString plainText;
    QString html;
    QList<MimeAttachment> inlineImages;
    QList<MimeAttachment> attachments;
    TextEncoding textEncoding = TextEncoding::PerPart;
};

} // namespace mail::mime
