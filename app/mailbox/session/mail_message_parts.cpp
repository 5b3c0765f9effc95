#include "mailbox/session/mail_message_parts.h"

#include <QRegularExpression>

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
    if (content.startsWith("RIFF") && content.mid(8, 4) == "WEBP")
        return "image/webp";
    if (content.startsWith("BM"))
        return "image/bmp";
    return {};
}

// Only images become data URLs; their type must be a plain token to sit in one.
QByteArray imageType(const mail::mime::MimePart& part) {
    thread_local const QRegularExpression token(QStringLiteral("^image/[a-z0-9.+-]+$"));
    if (token.match(QString::fromLatin1(part.mediaType)).hasMatch())
        return part.mediaType;
    return sniffImageType(part.content);
}

} // namespace

QList<const mail::mime::MimePart*> flattenMimeParts(const MailMessageHandle& message) {
    QList<const mail::mime::MimePart*> parts;
    if (!message.parsed)
        return parts;
    for (const mail::mime::MimePart& part : message.parsed->parts())
        parts.append(&part);
    return parts;
}

QList<MailAttachmentInfo> collectAttachments(const MailMessageHandle& message,
                                             const QString& html) {
    QList<MailAttachmentInfo> attachments;
    for (const mail::mime::MimePart* part : flattenMimeParts(message)) {
        const QString fileName = part->fileName();
        if (!part->isAttachment() || fileName.isEmpty())
            continue;
        const QString contentId = part->contentId();
        if (!contentId.isEmpty() && part->content.isEmpty() &&
            html.contains(QStringLiteral("cid:") + contentId, Qt::CaseInsensitive))
            continue;
        MailAttachmentInfo info;
        info.fileName = AttachmentFileName::safeBaseName(fileName);
        info.mediaType = QString::fromLatin1(part->mediaType);
        if (!part->content.isEmpty()) {
            info.sizeBytes = part->content.size();
            info.content = part->content;
        } else {
            info.sizeBytes = qint64(message.omittedSizes.value(part->section, 0));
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
        const QString contentId = part->contentId();
        if (contentId.isEmpty() || part->content.isEmpty())
            continue;
        const QByteArray type = imageType(*part);
        if (type.isEmpty())
            continue;
        images.append(
            {contentId, part->contentLocation(),
             QStringLiteral("data:%1;base64,%2")
                 .arg(QString::fromLatin1(type), QString::fromLatin1(part->content.toBase64()))});
    }
    MailHtmlSanitizer sanitizer(mailWebOrigin());
    sanitizer.setInlineImages(images);
    return sanitizer.sanitize(*html);
}

} // namespace brindle
