/*
 * Reads a parsed message for display: its body text or HTML, the images that the HTML refers to,
 * and the attachments left over. MessageLayout decides which parts are body and which are listed;
 * it is built from the parsed source and the sections omitted from it. The HTML goes through
 * inlineCidImages first and the result into collectAttachments, which knows a shown image by
 * finding its data URL there. Without a parsed source the body readers return none and the lists
 * are empty.
 */
#include "mailbox/session/mail_message_parts.h"

#include <QRegularExpression>

#include "mail/mime/message_layout.h"
#include "mail/mime/mime_message.h"
#include "mail/mime/transfer_decoding.h"
#include "mailbox/session/attachment_file_name.h"
#include "message_view/mail_html_sanitizer.h"

namespace brindle {

namespace {

// The image type of content whose label does not say it (Outlook sends inline images
// as application/octet-stream), from its first bytes.
QByteArray sniffImageType(const QByteArray& content) {
    if (content.startsWith("\x89PNG\r\n\x1a\n"))
        return "image/png";
    if (content.startsWith("\xff\xd8\xff"))
        return "image/jpeg";
    if (content.startsWith("GIF87a") || content.startsWith("GIF89a"))
        return "image/gif";
    // RIFF is a general container: four bytes of length follow the tag, and the format name starts
    // at offset 8.
    if (content.startsWith("RIFF") && content.mid(8, 4) == "WEBP")
        return "image/webp";
    if (content.startsWith("BM"))
        return "image/bmp";
    return {};
}

// Only images become data URLs; their type must be a plain token to sit in one.
QByteArray imageType(const mail::mime::MimePart& part) {
    // One compiled pattern per thread, so threads share none. Only lower case matches: a label
    // such as image/PNG falls through to the byte check.
    thread_local const QRegularExpression token(QStringLiteral("^image/[a-z0-9.+-]+$"));
    if (token.match(QString::fromLatin1(part.mediaType)).hasMatch())
        return part.mediaType;
    return sniffImageType(part.content);
}

// The data URL that stands for an image part of the message in its HTML; none for a part
// that is no image, has no content or no Content-ID.
std::optional<QString> inlineImageUrl(const mail::mime::MimePart& part) {
    if (part.content.isEmpty() || part.contentId().isEmpty())
        return std::nullopt;
    const QByteArray type = imageType(part);
    if (type.isEmpty())
        return std::nullopt;
    // The same part gives the same string on each call; collectAttachments relies on that when it
    // searches the HTML for it.
    return QStringLiteral("data:%1;base64,%2")
        .arg(QString::fromLatin1(type), QString::fromLatin1(part.content.toBase64()));
}

// Dereferences parsed, so callers return early when there is none.
mail::mime::MessageLayout layoutOf(const MailMessageHandle& message) {
    QSet<QByteArray> absent;
    for (auto it = message.omittedSizes.cbegin(); it != message.omittedSizes.cend(); ++it)
        absent.insert(it.key());
    return mail::mime::MessageLayout::of(*message.parsed, absent);
}

// Adds a line break only where a text does not end in one: "a" and "b" give "a\nb", and so do
// "a\n" and "b".
QString joinedTexts(const QStringList& texts) {
    QString joined;
    for (const QString& text : texts) {
        if (!joined.isEmpty() && !joined.endsWith(u'\n'))
            joined += u'\n';
        joined += text;
    }
    return joined;
}

} // namespace

QList<const mail::mime::MimePart*> flattenMimeParts(const MailMessageHandle& message) {
    QList<const mail::mime::MimePart*> parts;
    if (!message.parsed)
        return parts;
    // The pointers lead into the parsed message and hold only while something keeps it alive.
    for (const mail::mime::MimePart& part : message.parsed->parts())
        parts.append(&part);
    return parts;
}

std::optional<QString> bodyPlainText(const MailMessageHandle& message) {
    if (!message.parsed)
        return std::nullopt;
    QStringList texts;
    for (const mail::mime::MessageLayout::Block& block : layoutOf(message).body) {
        // A block with HTML alone adds nothing, so an all-HTML body gives none rather than an
        // empty string.
        if (block.plain)
            texts.append(block.plain->text());
    }
    if (texts.isEmpty())
        return std::nullopt;
    return joinedTexts(texts);
}

std::optional<QString> bodyHtml(const MailMessageHandle& message) {
    if (!message.parsed)
        return std::nullopt;
    const mail::mime::MessageLayout layout = layoutOf(message);
    QStringList pieces;
    bool anyHtml = false;
    for (const mail::mime::MessageLayout::Block& block : layout.body) {
        if (block.html) {
            pieces.append(block.html->text());
            anyHtml = true;
        } else {
            // Escaping keeps plain text such as "a < b" from being read as markup; pre-wrap keeps
            // its line breaks and still wraps long lines.
            pieces.append(QStringLiteral("<pre style=\"white-space:pre-wrap\">") +
                          block.plain->text().toHtmlEscaped() + QStringLiteral("</pre>"));
        }
    }
    if (!anyHtml)
        return std::nullopt;
    return pieces.join(QString());
}

QList<MailAttachmentInfo> collectAttachments(const MailMessageHandle& message,
                                             const QString& html) {
    QList<MailAttachmentInfo> attachments;
    if (!message.parsed)
        return attachments;
    // An image counts as shown only if its exact data URL occurs in html, so html has to be the
    // result of inlineCidImages. In the raw body the references are not data URLs yet, and the
    // images would be listed as well.
    QSet<const mail::mime::MimePart*> shown;
    for (const mail::mime::MimePart* part : flattenMimeParts(message)) {
        const std::optional<QString> url = inlineImageUrl(*part);
        if (url && html.contains(*url))
            shown.insert(part);
    }
    for (const mail::mime::MimePart* part : layoutOf(message).listed) {
        if (shown.contains(part))
            continue;
        MailAttachmentInfo info;
        info.fileName = AttachmentFileName::forPart(*part);
        info.mediaType = QString::fromLatin1(part->mediaType);
        info.section = part->section;
        // An omitted part gets a size estimated from the server's encoded count, and its content
        // stays unset; that is what makes fetchAttachment go to the server for it.
        const auto omitted = message.omittedSizes.constFind(part->section);
        if (omitted != message.omittedSizes.cend()) {
            info.sizeBytes = qint64(mail::mime::TransferDecoding::estimatedDecodedSize(
                *omitted, part->transferEncoding));
        } else {
            info.sizeBytes = part->content.size();
            info.content = part->content;
        }
        attachments.append(info);
    }
    return attachments;
}

std::optional<QString> inlineCidImages(const MailMessageHandle& message,
                                       const std::optional<QString>& html) {
    if (!html || html->isEmpty())
        return html;
    QList<MailHtmlSanitizer::InlineImage> images;
    for (const mail::mime::MimePart* part : flattenMimeParts(message)) {
        if (const std::optional<QString> url = inlineImageUrl(*part))
            images.append({part->contentId(), part->contentLocation(), *url});
    }
    MailHtmlSanitizer sanitizer(mailWebOrigin());
    sanitizer.setInlineImages(images);
    return sanitizer.sanitize(*html);
}

} // namespace brindle
