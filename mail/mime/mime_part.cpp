/*
 * Derives names, ids and text from the raw fields of a part on each call, caching nothing.
 */
#include "mail/mime/mime_part.h"

#include "mail/mime/charset_decoder.h"
#include "mail/mime/encoded_words.h"

namespace mail::mime {

QByteArray firstHeader(const QList<MimeHeader>& headers, const QByteArray& name) {
    for (const MimeHeader& header : headers) {
        if (header.name.compare(name, Qt::CaseInsensitive) == 0)
            return header.rawValue;
    }
    // An absent header and one with an empty value look the same to the caller.
    return {};
}

QByteArray MimePart::rawHeader(const QByteArray& name) const {
    return firstHeader(headers, name);
}

QString MimePart::fileName() const {
    const QString fromDisposition = contentDisposition.parameter("filename").trimmed();
    // A file name of nothing but blanks counts as missing and falls through to the type's name.
    if (!fromDisposition.isEmpty())
        return fromDisposition;
    return contentType.parameter("name").trimmed();
}

QString MimePart::contentId() const {
    QString id = EncodedWords::decodeRawText(rawHeader("Content-ID")).trimmed();
    // Each bracket is removed on its own, so a half-bracketed "<a@b" still gives "a@b".
    if (id.startsWith(u'<'))
        id.remove(0, 1);
    if (id.endsWith(u'>'))
        id.chop(1);
    return id;
}

QString MimePart::contentLocation() const {
    return EncodedWords::decodeRawText(rawHeader("Content-Location")).trimmed();
}

QString MimePart::text() const {
    return CharsetDecoder::decodeOrGuess(content, charset());
}

} // namespace mail::mime
