/*
 * Converts mailbox names between QString and the ASCII form used on the wire. encode gathers
 * neighbouring characters outside printable ASCII into a run and writes each run as one base64
 * block; decode walks the bytes and expands each block between '&' and '-'.
 */
#include "mail/imap/modified_utf7.h"

namespace mail::imap {

namespace {

bool isPrintableAscii(char16_t c) {
    return c >= 0x20 && c <= 0x7e;
}

// Writes each UTF-16 unit high byte first, then base64 without padding: "é" is 00 E9, which
// becomes "&AOk-". The comma replaces '/', which many servers use as hierarchy separator.
QByteArray encodeRun(const QString& run) {
    QByteArray utf16;
    utf16.reserve(run.size() * 2);
    for (QChar c : run) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xff);
    }
    QByteArray base64 = utf16.toBase64(QByteArray::OmitTrailingEquals);
    base64.replace('/', ',');
    return '&' + base64 + '-';
}

} // namespace

QByteArray ModifiedUtf7::encode(const QString& name) {
    QByteArray result;
    result.reserve(name.size());
    QString run;
    for (QChar c : name) {
        if (!isPrintableAscii(c.unicode())) {
            run += c;
            continue;
        }
        // The pending run has to go out before this character to keep the order.
        if (!run.isEmpty()) {
            result += encodeRun(run);
            run.clear();
        }
        if (c == u'&')
            result += "&-";
        else
            result += char(c.unicode());
    }
    // A name may end inside a run.
    if (!run.isEmpty())
        result += encodeRun(run);
    return result;
}

QString ModifiedUtf7::decode(const QByteArray& encoded) {
    // Some servers send raw UTF-8 names; modified UTF-7 is plain ASCII.
    for (char c : encoded) {
        if (uchar(c) >= 0x80)
            return QString::fromUtf8(encoded);
    }
    QString result;
    result.reserve(encoded.size());
    qsizetype i = 0;
    while (i < encoded.size()) {
        const char c = encoded[i];
        if (c != '&') {
            result += QLatin1Char(c);
            ++i;
            continue;
        }
        // '-' is not in the base64 alphabet used here, so the first one ends the block.
        const qsizetype end = encoded.indexOf('-', i + 1);
        // An unterminated block is copied with its '&'.
        if (end < 0) {
            result += QString::fromLatin1(encoded.mid(i));
            break;
        }
        if (end == i + 1) {
            result += u'&';
            i = end + 1;
            continue;
        }
        QByteArray base64 = encoded.mid(i + 1, end - i - 1);
        base64.replace(',', '/');
        const auto decoded =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        // An odd byte count cannot be whole UTF-16 units, so such a block is kept as text, '&' and
        // '-' included.
        if (!decoded || decoded.decoded.size() % 2 != 0) {
            result += QString::fromLatin1(encoded.mid(i, end - i + 1));
        } else {
            for (qsizetype k = 0; k + 1 < decoded.decoded.size(); k += 2)
                result += QChar(
                    char16_t((uchar(decoded.decoded[k]) << 8) | uchar(decoded.decoded[k + 1])));
        }
        i = end + 1;
    }
    return result;
}

} // namespace mail::imap
