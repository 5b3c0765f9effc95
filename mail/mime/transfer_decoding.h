#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace mail::mime {

// Content-Transfer-Encoding undone (RFC 2045) by decoders of our own, since GMime's lose
// bytes at the end of a part: the last base64 group when its padding is missing, and the
// soft line break of an "=" that transport left blanks behind. Safe on any thread.
class TransferDecoding {
public:
    // Characters outside the alphabet are skipped; "=" ends a group, so base64 blocks
    // written one after another decode as one; a last group without padding keeps its
    // bytes.
    static QByteArray base64(QByteArrayView encoded);
    // "=XX" in either case gives the byte; "=" with only blanks before the line break (or
    // the end) is a soft break (RFC 2045 6.7); any other "=" stays as written.
    static QByteArray quotedPrintable(QByteArrayView encoded);
    // Undoes "base64" and "quoted-printable" (any case); other encodings are left as they
    // are.
    static QByteArray decode(QByteArrayView encoded, const QByteArray& encoding);
    // What content of `encodedSize` bytes holds once decoded: three quarters of base64
    // without its line breaks (76 characters a line); other encodings as they are.
    static quint64 estimatedDecodedSize(quint64 encodedSize, const QByteArray& encoding);
};

} // namespace mail::mime
