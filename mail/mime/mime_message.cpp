/*
 * Parses a message with GMime and copies the result into plain values. MimeMessage::parse sets up
 * the stream and parser, then MimeTreeReader::read walks the tree, appending each part to m_parts
 * with a multipart ahead of its children. An attached message goes through readAttached into a
 * MimeMessage of its own, with the depth carried along. Headers are stored raw, and the accessors
 * at the end decode them on each call.
 */
#include "mail/mime/mime_message.h"

#include <gmime/gmime.h>

#include "mail/mime/encoded_words.h"
#include "mail/mime/gmime_library.h"
#include "mail/mime/gobject_ptr.h"
#include "mail/mime/mail_date.h"
#include "mail/mime/transfer_decoding.h"

namespace mail::mime {

namespace {

QList<MimeHeader> headersOf(GMimeObject* object) {
    QList<MimeHeader> result;
    GMimeHeaderList* list = g_mime_object_get_header_list(object);
    const int count = g_mime_header_list_get_count(list);
    for (int i = 0; i < count; ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(list, i);
        // The raw value can be null, which becomes an empty value rather than a missing header.
        const char* raw = g_mime_header_get_raw_value(header);
        result.append({QByteArray(g_mime_header_get_name(header)),
                       EncodedWords::unfold(QByteArray(raw ? raw : "")).trimmed()});
    }
    return result;
}

QByteArray streamBytes(GMimeStream* stream) {
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    // The bytes are copied because the array belongs to the stream and goes away with it. An empty
    // stream may have a null data pointer, which gives an empty result.
    return QByteArray(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
}

// A part's content with its transfer encoding undone. Base64 and quoted-printable go
// through our own decoders (GMime's lose bytes at the end of a part), the rest through
// GMime's.
QByteArray decodedContent(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return {};
    const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
    GObjectPtr<GMimeStream> out(g_mime_stream_mem_new());
    if (encoding != GMIME_CONTENT_ENCODING_BASE64 &&
        encoding != GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE) {
        // GMime undoes the encoding itself while writing the wrapper out.
        g_mime_data_wrapper_write_to_stream(content, out.get());
        return streamBytes(out.get());
    }
    // This is the wrapper's own stream, still encoded and not ours to release. It is rewound
    // before the copy so that it is read from its start, and again afterwards so that a later
    // reader finds it there.
    GMimeStream* raw = g_mime_data_wrapper_get_stream(content);
    g_mime_stream_reset(raw);
    g_mime_stream_write_to_stream(raw, out.get());
    g_mime_stream_reset(raw);
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    // The view borrows the memory of `out`; the decoders return arrays of their own, so the result
    // outlives it.
    const QByteArrayView bytes(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
    return encoding == GMIME_CONTENT_ENCODING_BASE64 ? TransferDecoding::base64(bytes)
                                                     : TransferDecoding::quotedPrintable(bytes);
}

} // namespace

// Walks GMime's tree and copies each node into a MimePart.
class MimeTreeReader {
public:
    explicit MimeTreeReader(MimeMessage& message)
        : m_message(message) {}

    // `section` numbers the part as IMAP does; `depth` counts nesting across attached
    // messages too.
    void read(GMimeObject* object, const QByteArray& section, int depth) {
        if (!object)
            return;
        MimePart part;
        part.section = section;
        part.headers = headersOf(object);
        GMimeContentType* type = g_mime_object_get_content_type(object);
        if (type) {
            // Lower case here is what lets the rest of the code compare media types exactly.
            part.mediaType = QByteArray(g_mime_content_type_get_media_type(type)).toLower() + '/' +
                             QByteArray(g_mime_content_type_get_media_subtype(type)).toLower();
        }
        const QByteArray rawType = part.rawHeader("Content-Type");
        // Without a Content-Type header the type GMime reports is parsed instead, so contentType
        // is still filled in.
        part.contentType = HeaderValue::parse(rawType.isEmpty() ? part.mediaType : rawType);
        part.contentDisposition = HeaderValue::parse(part.rawHeader("Content-Disposition"));
        part.transferEncoding = part.rawHeader("Content-Transfer-Encoding").trimmed().toLower();

        // Multiparts leave before the append at the end, because they must enter the list ahead of
        // their children.
        if (GMIME_IS_MULTIPART(object)) {
            readMultipart(GMIME_MULTIPART(object), std::move(part), depth);
            return;
        }
        if (GMIME_IS_PART(object)) {
            part.content = decodedContent(GMIME_PART(object));
        } else if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
            // Without an inner message the content stays empty and `attached` stays null.
            if (inner)
                g_mime_object_write_to_stream(GMIME_OBJECT(inner), nullptr, stream.get());
            part.content = streamBytes(stream.get());
            // This bounds the recursion: a message part at depth 64 keeps its source as content
            // but gets no parsed message, while one at depth 63 is read with its body at depth 64.
            if (inner && depth < MimeMessage::kMaxDepth)
                part.attached = readAttached(inner, part.content, section, depth + 1);
        }
        m_message.m_parts.append(std::move(part));
    }

private:
    void readMultipart(GMimeMultipart* multipart, MimePart part, int depth) {
        GMimeObject* object = GMIME_OBJECT(multipart);
        // Without a boundary GMime finds no parts and keeps the body as the prologue; past
        // the depth limit the parts are left unread. Either way the body stays, as one
        // part that is shown as text.
        if (!g_mime_object_get_content_type_parameter(object, "boundary")) {
            const char* prologue = g_mime_multipart_get_prologue(multipart);
            // isMultipart is left false in both early exits, which is how isUnsplitMultipart()
            // recognises these parts later.
            part.content = QByteArray(prologue ? prologue : "");
            m_message.m_parts.append(std::move(part));
            return;
        }
        if (depth >= MimeMessage::kMaxDepth) {
            GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
            // Writes the body without the part's headers, which are already in part.headers.
            g_mime_object_write_content_to_stream(object, nullptr, stream.get());
            part.content = streamBytes(stream.get());
            m_message.m_parts.append(std::move(part));
            return;
        }
        // Copied before the part is moved into the list, since the children's numbers are built
        // from it.
        const QByteArray section = part.section;
        part.isMultipart = true;
        // The recursion below appends to this same list and may reallocate it, so no reference to
        // the stored part may be kept across the loop.
        m_message.m_parts.append(std::move(part));
        const int count = g_mime_multipart_get_count(multipart);
        // Numbers start at 1: child 0 of the top multipart is "1", and child 2 of section "2" is
        // "2.3". A null child adds no part but still uses up its number.
        for (int i = 0; i < count; ++i) {
            const QByteArray child =
                (section.isEmpty() ? QByteArray() : section + '.') + QByteArray::number(i + 1);
            read(g_mime_multipart_get_part(multipart, i), child, depth + 1);
        }
    }

    // The message inside a message/rfc822 part; its parts are numbered below the part's.
    static std::shared_ptr<const MimeMessage> readAttached(GMimeMessage* inner,
                                                           const QByteArray& source,
                                                           const QByteArray& section, int depth) {
        auto attached = std::make_shared<MimeMessage>();
        // Shares its bytes with the part's content through Qt's implicit sharing.
        attached->m_source = source;
        attached->m_headers = headersOf(GMIME_OBJECT(inner));
        GMimeObject* body = g_mime_message_get_mime_part(inner);
        const bool multipart = body && GMIME_IS_MULTIPART(body);
        // For a message part at "2", a multipart body takes "2" itself and its children "2.1" and
        // "2.2", while a single body becomes "2.1". The repeated "2" does not clash, as the two
        // parts sit in different lists.
        MimeTreeReader(*attached).read(body, multipart ? section : section + ".1", depth);
        return attached;
    }

    MimeMessage& m_message;
};

// Each early return hands back what is known so far: the source alone, or the source with headers.
MimeMessage MimeMessage::parse(const QByteArray& source) {
    MimeMessage message;
    message.m_source = source;
    // A source of exactly kMaxSource bytes is still parsed.
    if (source.size() > kMaxSource)
        return message;
    // Must come before any GMime object is created.
    GMimeLibrary::ensureInitialized();
    GObjectPtr<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(source.constData(), size_t(source.size())));
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!parsed)
        return message;
    message.m_headers = headersOf(GMIME_OBJECT(parsed.get()));
    // May be null; read() then adds nothing and the message has headers only.
    GMimeObject* body = g_mime_message_get_mime_part(parsed.get());
    // A message that is not multipart has its one part numbered "1", as in IMAP.
    MimeTreeReader(message).read(body, body && GMIME_IS_MULTIPART(body) ? QByteArray() : "1", 0);
    return message;
}

QByteArray MimeMessage::rawHeader(const QByteArray& name) const {
    return firstHeader(m_headers, name);
}

QString MimeMessage::subject() const {
    return EncodedWords::decode(rawHeader("Subject"));
}

// Only the first header of that name is read; a repeated one is ignored.
QList<MailAddress> MimeMessage::addresses(const QByteArray& header) const {
    return AddressList::parse(rawHeader(header));
}

QDateTime MimeMessage::date() const {
    return MailDate::parse(rawHeader("Date"));
}

QString MimeMessage::messageId() const {
    // Angle brackets are not stripped here, unlike in MimePart::contentId().
    return EncodedWords::decodeRawText(rawHeader("Message-ID")).trimmed();
}

// Scans the flat list without regard to multipart structure, and does not look inside attached
// messages. `mediaType` must be lower case, and the pointer is good only as long as this message
// keeps its parts.
const MimePart* MimeMessage::firstText(const QByteArray& mediaType) const {
    for (const MimePart& part : m_parts) {
        if (part.mediaType == mediaType && !part.isAttachment())
            return &part;
    }
    return nullptr;
}

std::optional<QString> MimeMessage::plainText() const {
    if (const MimePart* part = firstText("text/plain"))
        return part->text();
    // No such part at all, as distinct from a part whose text is empty.
    return std::nullopt;
}

std::optional<QString> MimeMessage::htmlText() const {
    if (const MimePart* part = firstText("text/html"))
        return part->text();
    return std::nullopt;
}

} // namespace mail::mime
