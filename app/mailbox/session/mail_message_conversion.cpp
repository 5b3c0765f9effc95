#include "mailbox/session/mail_message_conversion.h"

#include <functional>
#include <optional>

#include <QDebug>
#include <QRegularExpression>

#include "mail/mime/charset_decoder.h"
#include "mail/mime/encoded_words.h"
#include "mail/mime/mail_address.h"
#include "mailbox/session/mail_message_parts.h"
#include "message_view/mail_html_preview.h"

namespace brindle {

namespace {

constexpr qsizetype kPreviewLength = 130;

using mail::mime::MailAddress;

QList<MailAddress> addresses(const MailMessageHandle& message, const QByteArray& header) {
    if (message.parsed)
        return mail::mime::AddressList::parse(message.parsed->rawHeader(header));
    QList<MailAddress> result;
    if (!message.envelope)
        return result;
    const mail::imap::ImapEnvelope& envelope = *message.envelope;
    const QList<mail::imap::EnvelopeAddress>& list = header == "From" ? envelope.from
                                                     : header == "To" ? envelope.to
                                                     : header == "Cc" ? envelope.cc
                                                                      : envelope.bcc;
    for (const mail::imap::EnvelopeAddress& address : list)
        result.append({address.name(), address.address()});
    return result;
}

QStringList emails(const QList<MailAddress>& list) {
    QStringList result;
    for (const MailAddress& address : list)
        result.append(address.address);
    return result;
}

QByteArray rawSubject(const MailMessageHandle& message) {
    if (message.parsed)
        return message.parsed->rawHeader("Subject");
    return message.envelope ? mail::mime::EncodedWords::unfold(message.envelope->rawSubject)
                            : QByteArray();
}

QDateTime messageDate(const MailMessageHandle& message) {
    QDateTime date = message.parsed ? message.parsed->date() : QDateTime();
    if (!date.isValid() && message.envelope)
        date = message.envelope->date();
    // No readable Date header: the time the server received the message.
    if (!date.isValid())
        date = message.internalDate;
    if (date.isValid())
        return date;
    const qint64 number = message.uid ? message.uid : message.sequence;
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0)).addMSecs(number);
}

QString messageId(const MailMessageHandle& message) {
    if (message.uid)
        return QString::number(message.uid);
    if (message.sequence)
        return QString::number(message.sequence);
    if (message.parsed && !message.parsed->messageId().isEmpty())
        return message.parsed->messageId();
    const QByteArray identity = message.parsed ? message.parsed->source()
                                : message.envelope
                                    ? message.envelope->messageId + message.envelope->rawSubject
                                    : QByteArray();
    return QString::number(qHash(identity));
}

std::optional<QString> tryDecodeMailPart(const std::function<std::optional<QString>()>& step,
                                         const char* label) {
    try {
        return step();
    } catch (const std::exception& error) {
        qWarning().noquote()
            << QStringLiteral("Mail %1 decoding failed: ").arg(QLatin1String(label))
            << error.what();
    }
    return std::nullopt;
}

} // namespace

QString decodeMailSubject(const MailMessageHandle& message) {
    const QByteArray raw = rawSubject(message);
    try {
        return mail::mime::EncodedWords::decode(raw);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Mail subject decoding failed: " << error.what();
    }
    return QString::fromUtf8(raw);
}

QString buildPreviewText(const QString& text) {
    thread_local const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    thread_local const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString preview = text;
    preview.replace(tags, QStringLiteral(" "));
    preview.replace(blanks, QStringLiteral(" "));
    preview = preview.trimmed();
    if (preview.size() <= kPreviewLength)
        return preview;
    // A character outside the basic plane is never cut in half.
    const qsizetype cut =
        preview[kPreviewLength - 1].isHighSurrogate() ? kPreviewLength - 1 : kPreviewLength;
    return preview.left(cut) + QStringLiteral("…");
}

bool compareMailListItemsNewestFirst(const MailListItem& a, const MailListItem& b) {
    if (a.date != b.date)
        return a.date > b.date;
    return a.id.toLongLong() > b.id.toLongLong();
}

MailListItem toMailListItem(const MailMessageHandle& message, bool includeBody, bool sentFolder) {
    MailListItem item;
    item.message = std::make_shared<const MailMessageHandle>(message);
    item.id = messageId(message);

    const QList<MailAddress> from = addresses(message, "From");
    const MailAddress sender = from.isEmpty() ? MailAddress() : from.front();
    item.senderAddress = sender.address;
    item.senderName = !sender.name.trimmed().isEmpty() ? sender.name
                      : !sender.address.isEmpty()      ? sender.address
                                                       : QStringLiteral("(보낸 사람 없음)");
    item.subject = decodeMailSubject(message).trimmed();
    if (item.subject.isEmpty())
        item.subject = QStringLiteral("(제목 없음)");
    item.date = messageDate(message);
    item.to = emails(addresses(message, "To"));
    item.cc = emails(addresses(message, "Cc"));
    item.bcc = emails(addresses(message, "Bcc"));
    item.recipients = item.to + item.cc + item.bcc;
    item.sentFolder = sentFolder;

    const bool withBody = includeBody && message.parsed;
    if (withBody) {
        const mail::mime::MimeMessage& parsed = *message.parsed;
        item.plainText = tryDecodeMailPart([&] { return bodyPlainText(message); }, "plain text");
        item.html =
            tryDecodeMailPart([&] { return inlineCidImages(message, bodyHtml(message)); }, "HTML");
        item.attachments = collectAttachments(message, item.html.value_or(QString()));
        item.rawSource = mail::mime::CharsetDecoder::decodeOrGuess(parsed.source(), {});
    }
    item.preview = buildPreviewText(
        item.plainText ? *item.plainText : mailHtmlPreviewText(item.html.value_or(QString())));
    bool structureAttachment = message.structureHasAttachment;
    if (message.parsed) {
        for (const mail::mime::MimePart& part : message.parsed->parts())
            structureAttachment = structureAttachment || part.isAttachment();
    }
    item.hasAttachments = !item.attachments.isEmpty() || structureAttachment;
    item.bodyLoaded = withBody;
    return item;
}

} // namespace brindle
