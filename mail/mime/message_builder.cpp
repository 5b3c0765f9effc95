/*
 * Builds a message as a tree of GMime objects and writes it out as bytes. render() first sets the
 * headers, passing outside strings through checks or control-character cleaning, then nests the
 * body as mixed, related and alternative, and finally writes the tree with Bcc and, when there are
 * Bcc recipients, again without it. A bad address throws out of render(), and the GObjectPtr
 * holders then release what was built so far.
 */
#include "mail/mime/message_builder.h"

#include <gmime/gmime.h>

#include <QRandomGenerator>
#include <QRegularExpression>

#include "mail/mime/gmime_library.h"
#include "mail/mime/gobject_ptr.h"
#include "mail/net/mail_error.h"

namespace mail::mime {

namespace {

// Holds exactly 64 characters, matching the bounded(64) in randomToken(); change both together.
constexpr char kTokenAlphabet[] =
    "0123456789_abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ";

[[noreturn]] void refuse(const QString& why) {
    throw MailError(ErrorKind::InvalidInput, QStringLiteral("compose"), why);
}

// Header text is one line: line breaks and other controls from outside become spaces,
// so they can never start a header of their own.
QString oneLine(const QString& text) {
    QString line = text;
    // Characters are replaced one for one, so a CRLF becomes two spaces and the length stays the
    // same.
    for (QChar& c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    }
    return line;
}

// Trimming comes first because "$" in the pattern would also match before a trailing newline.
// Neither side may hold white space, so no line break gets into the header. Quoted local parts and
// bracketed domain literals are refused as well. Letters outside ASCII pass and come back as
// UTF-8.
QByteArray checkedAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\s<>,;:\"()\\[\\]\\\\]+@[^\\s<>,;:\"()\\[\\]\\\\@]+$"));
    if (!pattern.match(trimmed).hasMatch())
        refuse(QStringLiteral("not a mail address: ") + oneLine(address));
    return trimmed.toUtf8();
}

// A type that does not match falls back instead of throwing, and that includes one with
// parameters, such as "text/plain; charset=x". The result has exactly one slash, which leaf()
// relies on to split it.
QByteArray checkedMediaType(const QByteArray& mediaType) {
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
    const QString type = QString::fromLatin1(mediaType.trimmed());
    return pattern.match(type).hasMatch() ? type.toLower().toLatin1()
                                          : QByteArray("application/octet-stream");
}

// Brings CRLF and lone CR to LF; write() puts CRLF back. The pair must be replaced first, or each
// CRLF would turn into two line breaks.
QByteArray normalisedLines(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes;
}

// Expects LF line ends, since LF alone resets the count. The length is in bytes: a line of 998
// still passes and the 999th byte makes this true.
bool needsQuotedPrintable(const QByteArray& utf8) {
    qsizetype lineLength = 0;
    for (char c : utf8) {
        if (uchar(c) > 126)
            return true;
        lineLength = c == '\n' ? 0 : lineLength + 1;
        // 7bit allows at most 998 characters a line (RFC 5322 2.1.1).
        if (lineLength > 998)
            return true;
    }
    return false;
}

// The content goes in unencoded, which is what the wrapper's DEFAULT encoding states; the encoding
// set on the part is the one GMime applies when writing. GMime copies the buffer and takes its own
// references to the stream and wrapper, so the local holders can let go on return.
GObjectPtr<GMimePart> leaf(const QByteArray& mediaType, const QByteArray& content,
                           GMimeContentEncoding encoding) {
    const qsizetype slash = mediaType.indexOf('/');
    GObjectPtr<GMimePart> part(g_mime_part_new_with_type(mediaType.left(slash).constData(),
                                                         mediaType.mid(slash + 1).constData()));
    GObjectPtr<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(content.constData(), size_t(content.size())));
    GObjectPtr<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part.get(), wrapper.get());
    g_mime_part_set_content_encoding(part.get(), encoding);
    return part;
}

GObjectPtr<GMimePart> textPart(const char* subtype, const QByteArray& utf8, bool quotedPrintable) {
    GObjectPtr<GMimePart> part = leaf(QByteArray("text/") + subtype, utf8,
                                      quotedPrintable ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE
                                                      : GMIME_CONTENT_ENCODING_7BIT);
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(part.get()), "charset", "utf-8");
    return part;
}

// The file name goes both into the Content-Type as "name" and into the disposition as "filename",
// so readers that look at either one find it.
GObjectPtr<GMimePart> filePart(const MimeAttachment& file, bool isInline) {
    GObjectPtr<GMimePart> part =
        leaf(checkedMediaType(file.mediaType), file.content, GMIME_CONTENT_ENCODING_BASE64);
    GMimeObject* object = GMIME_OBJECT(part.get());
    const QByteArray name = oneLine(file.fileName).toUtf8();
    g_mime_object_set_content_type_parameter(object, "name", name.constData());
    GObjectPtr<GMimeContentDisposition> disposition(g_mime_content_disposition_new());
    g_mime_content_disposition_set_disposition(disposition.get(),
                                               isInline ? "inline" : "attachment");
    g_mime_content_disposition_set_parameter(disposition.get(), "filename", name.constData());
    if (!isInline) {
        // The size counts the file's own bytes, before base64 makes them longer.
        g_mime_content_disposition_set_parameter(
            disposition.get(), "size", QByteArray::number(file.content.size()).constData());
    }
    g_mime_object_set_content_disposition(object, disposition.get());
    // GMime adds the angle brackets itself, so the content id has to come in without them.
    if (isInline && !file.contentId.isEmpty())
        g_mime_object_set_content_id(object, oneLine(file.contentId).toUtf8().constData());
    return part;
}

GObjectPtr<GMimeMultipart> multipart(const char* subtype) {
    GObjectPtr<GMimeMultipart> part(g_mime_multipart_new_with_subtype(subtype));
    g_mime_multipart_set_boundary(part.get(), MessageBuilder::randomToken().constData());
    return part;
}

// An empty name is passed as null, so the address is written without a display name.
// checkedAddress() may throw halfway through the list; the message still belongs to the caller's
// holder and is freed there.
void addAddresses(GMimeMessage* message, GMimeAddressType type, const QList<MailAddress>& list) {
    for (const MailAddress& address : list) {
        const QByteArray name = oneLine(address.name).trimmed().toUtf8();
        g_mime_message_add_mailbox(message, type, name.isEmpty() ? nullptr : name.constData(),
                                   checkedAddress(address.address).constData());
    }
}

// An invalid date means now. Milliseconds are dropped, and the offset from UTC is kept so the
// header shows local time. The result holds its own reference to the zone; the caller must unref
// the result.
GDateTime* gDateTime(const QDateTime& when) {
    const QDateTime local = when.isValid() ? when : QDateTime::currentDateTime();
    GTimeZone* zone = g_time_zone_new_offset(local.offsetFromUtc());
    GDateTime* result =
        g_date_time_new(zone, local.date().year(), local.date().month(), local.date().day(),
                        local.time().hour(), local.time().minute(), local.time().second());
    g_time_zone_unref(zone);
    return result;
}

QByteArray write(GMimeMessage* message, bool withBcc) {
    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
    // Bcc is hidden through the options for this one write and the message itself is not changed,
    // so the same tree can be written both ways.
    if (!withBcc)
        g_mime_format_options_add_hidden_header(options, "Bcc");
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message), options, stream.get());
    g_mime_format_options_free(options);
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    // The array belongs to the stream, so the bytes are copied before the stream is released on
    // return.
    return QByteArray(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
}

} // namespace

// Draws from the system generator. Each character carries 6 bits, so the default length of 18
// gives 108 bits, which makes a clash between tokens very unlikely.
QByteArray MessageBuilder::randomToken(int length) {
    QByteArray token(length, '0');
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& c : token)
        c = kTokenAlphabet[random->bounded(64)];
    return token;
}

// Takes what follows the last "@", or the whole string when there is none. The address is not
// checked here; render() has already checked the sender by the time it calls this.
QByteArray MessageBuilder::newMessageId(const QString& fromAddress) {
    const qsizetype at = fromAddress.lastIndexOf(u'@');
    const QString domain = at < 0 ? fromAddress : fromAddress.mid(at + 1);
    return randomToken() + '@' + oneLine(domain).trimmed().toUtf8();
}

MessageBuilder::Rendered MessageBuilder::render(const OutgoingMessage& input) {
    GMimeLibrary::ensureInitialized();
    GObjectPtr<GMimeMessage> message(g_mime_message_new(FALSE));
    // The sender goes in as a list of one, so it passes the same check as the recipients.
    addAddresses(message.get(), GMIME_ADDRESS_TYPE_FROM, {input.from});
    addAddresses(message.get(), GMIME_ADDRESS_TYPE_TO, input.to);
    addAddresses(message.get(), GMIME_ADDRESS_TYPE_CC, input.cc);
    addAddresses(message.get(), GMIME_ADDRESS_TYPE_BCC, input.bcc);
    GDateTime* date = gDateTime(input.date);
    g_mime_message_set_date(message.get(), date);
    g_date_time_unref(date);
    Rendered rendered;
    // A given id is kept, and must come without angle brackets because GMime adds them to
    // Message-ID.
    rendered.messageId = input.messageId.isEmpty()
                             ? newMessageId(input.from.address)
                             : oneLine(QString::fromUtf8(input.messageId)).toUtf8();
    g_mime_message_set_message_id(message.get(), rendered.messageId.constData());
    // This header and References are set as raw text, so the angle brackets are added here by
    // hand.
    if (!input.inReplyTo.isEmpty()) {
        const QByteArray inReplyTo =
            '<' + oneLine(QString::fromUtf8(input.inReplyTo)).toUtf8() + '>';
        g_mime_object_set_header(GMIME_OBJECT(message.get()), "In-Reply-To", inReplyTo.constData(),
                                 nullptr);
    }
    if (!input.references.isEmpty()) {
        QByteArrayList ids;
        for (const QByteArray& id : input.references)
            ids.append('<' + oneLine(QString::fromUtf8(id)).toUtf8() + '>');
        g_mime_object_set_header(GMIME_OBJECT(message.get()), "References",
                                 ids.join(' ').constData(), nullptr);
    }
    g_mime_message_set_subject(message.get(), oneLine(input.subject).toUtf8().constData(), "utf-8");
    g_mime_object_set_header(GMIME_OBJECT(message.get()), "MIME-Version", "1.0", nullptr);

    const QByteArray plain = normalisedLines(input.plainText);
    const QByteArray html = normalisedLines(input.html);
    // With Together, one text that needs quoted-printable pulls the other along: ASCII plain text
    // beside Korean HTML is then encoded too, where otherwise it would stay 7bit.
    const bool together = input.textEncoding == OutgoingMessage::TextEncoding::Together &&
                          (needsQuotedPrintable(plain) || needsQuotedPrintable(html));
    // Plain text goes in before HTML because readers prefer the last alternative they can show.
    // The multipart takes its own reference to an added part, so the temporaries may go at the end
    // of the statement.
    GObjectPtr<GMimeMultipart> alternative = multipart("alternative");
    g_mime_multipart_add(
        alternative.get(),
        GMIME_OBJECT(textPart("plain", plain, together || needsQuotedPrintable(plain)).get()));
    g_mime_multipart_add(
        alternative.get(),
        GMIME_OBJECT(textPart("html", html, together || needsQuotedPrintable(html)).get()));
    // The related and mixed levels are created even with no images or attachments, so the nesting
    // is the same for every message.
    GObjectPtr<GMimeMultipart> related = multipart("related");
    g_mime_multipart_add(related.get(), GMIME_OBJECT(alternative.get()));
    for (const MimeAttachment& image : input.inlineImages)
        g_mime_multipart_add(related.get(), GMIME_OBJECT(filePart(image, true).get()));
    GObjectPtr<GMimeMultipart> mixed = multipart("mixed");
    g_mime_multipart_add(mixed.get(), GMIME_OBJECT(related.get()));
    for (const MimeAttachment& attachment : input.attachments)
        g_mime_multipart_add(mixed.get(), GMIME_OBJECT(filePart(attachment, false).get()));
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));

    rendered.stored = write(message.get(), true);
    // Without a Bcc header the two copies are the same bytes: shared, not written twice.
    rendered.transmitted = input.bcc.isEmpty() ? rendered.stored : write(message.get(), false);
    return rendered;
}

} // namespace mail::mime
