#include "mailbox/session/outgoing_mail.h"

#include <chrono>

#include <QRegularExpression>

namespace brindle {

namespace {

// RFC 2045: type "/" subtype, each a token (no controls, spaces or tspecials).
bool isMediaType(const QString& type) {
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+.^_`{|}~-]+/[A-Za-z0-9!#$%&'*+.^_`{|}~-]+$"));
    return pattern.match(type).hasMatch();
}

QString extensionOf(const QString& mimeType) {
    QString extension = mimeType.section(u'/', -1);
    extension.replace(QStringLiteral("jpeg"), QStringLiteral("jpg"));
    return extension;
}

QList<mail::mime::MailAddress> mailboxes(const QStringList& addresses) {
    QList<mail::mime::MailAddress> list;
    list.reserve(addresses.size());
    for (const QString& address : addresses)
        list.append({QString(), address});
    return list;
}

// The ids of a References or Message-ID text, without their angle brackets.
QList<QByteArray> messageIds(const QStringList& texts) {
    static const QRegularExpression bracketed(QStringLiteral("<([^<>\\s]+)>"));
    QList<QByteArray> ids;
    for (const QString& text : texts) {
        const QString trimmed = text.trimmed();
        bool any = false;
        for (const QRegularExpressionMatch& match : bracketed.globalMatch(trimmed)) {
            ids.append(match.captured(1).toUtf8());
            any = true;
        }
        if (!any && !trimmed.isEmpty() && !trimmed.contains(u' '))
            ids.append(trimmed.toUtf8());
    }
    return ids;
}

} // namespace

InlineImageExtraction extractInlineImages(const QString& html) {
    static const QRegularExpression pattern(
        QStringLiteral("src\\s*=\\s*([\"'])data:([^;\"']+);base64,([^\"']+)\\1"),
        QRegularExpression::CaseInsensitiveOption);
    InlineImageExtraction result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(html)) {
        const QString quote = match.captured(1);
        const QString mimeType = match.captured(2);
        const auto decoded = QByteArray::fromBase64Encoding(
            match.captured(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || !isMediaType(mimeType))
            continue;
        const qsizetype index = result.parts.size();
        // Read per image, so two images differ in time as well as in index.
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        const QString contentId =
            QStringLiteral("brindle-%1-%2").arg(qint64(micros.count())).arg(index);
        result.parts.append(
            {QStringLiteral("inline-%1.%2").arg(index + 1).arg(extensionOf(mimeType)), *decoded,
             mimeType, contentId});
        result.html += QStringView(html).mid(copied, match.capturedStart() - copied);
        result.html += QStringLiteral("src=") + quote + QStringLiteral("cid:") + contentId + quote;
        copied = match.capturedEnd();
    }
    result.html += QStringView(html).mid(copied);
    return result;
}

mail::mime::OutgoingMessage buildOutgoingMail(const ComposeData& data, const QStringList& to,
                                              const QString& fromAddress,
                                              const QString& senderName) {
    const InlineImageExtraction extraction = extractInlineImages(data.html);
    mail::mime::OutgoingMessage message;
    message.from = {senderName.trimmed(), fromAddress};
    message.to = mailboxes(to);
    message.cc = mailboxes(data.cc);
    message.bcc = mailboxes(data.bcc);
    message.subject = data.subject;
    message.plainText = data.plainText;
    message.html = extraction.html;
    for (const InlineImagePart& image : extraction.parts) {
        message.inlineImages.append(
            {image.fileName, image.content, image.mimeType.toLatin1(), image.contentId});
    }
    for (const ComposeAttachment& attachment : data.attachments) {
        message.attachments.append(
            {attachment.fileName, attachment.content, attachment.mimeType.toLatin1(), QString()});
    }
    const QList<QByteArray> source = messageIds({data.sourceMessageId});
    if (!source.isEmpty()) {
        message.inReplyTo = source.front();
        message.references = messageIds(data.sourceReferences) + source;
    }
    return message;
}

} // namespace brindle
