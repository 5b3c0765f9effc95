/*
 * Undoes base64 and quoted-printable. Both decoders write through a raw pointer into an
 * uninitialised buffer sized for the largest possible result, then cut it to what was written.
 * Malformed input is not reported: it is skipped or kept as it stands.
 */
#include "mail/mime/transfer_decoding.h"

#include <array>

namespace mail::mime {

namespace {

constexpr std::array<qint8, 256> kBase64Values = [] {
    std::array<qint8, 256> values{};
    // -1 marks a character outside the alphabet.
    values.fill(-1);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[uchar(alphabet[i])] = qint8(i);
    return values;
}();

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

QByteArray TransferDecoding::base64(QByteArrayView encoded) {
    // Four characters give three bytes; the 3 extra cover rounding.
    QByteArray out(encoded.size() * 3 / 4 + 3, Qt::Uninitialized);
    char* write = out.data();
    quint32 bits = 0;
    int count = 0;
    for (const char c : encoded) {
        const qint8 value = kBase64Values[uchar(c)];
        if (value < 0) {
            // Padding ends the group; what is left of it is no byte.
            if (c == '=')
                count = 0;
            continue;
        }
        // At most 6 bits are pending before this, so old bits shifted out at the top no longer
        // matter. "QQ==Qg==" gives "AB": each pair yields one byte, and "=" discards the 4 bits
        // left over.
        bits = (bits << 6) | quint32(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            *write++ = char((bits >> count) & 0xFF);
        }
    }
    out.truncate(write - out.constData());
    return out;
}

QByteArray TransferDecoding::quotedPrintable(QByteArrayView encoded) {
    // Decoding never lengthens the text, so the input size is enough.
    QByteArray out(encoded.size(), Qt::Uninitialized);
    char* write = out.data();
    const qsizetype size = encoded.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = encoded[i];
        if (c != '=') {
            *write++ = c;
            continue;
        }
        qsizetype next = i + 1;
        while (next < size && isBlank(encoded[next]))
            ++next;
        // Ending here also guarantees that encoded[next + 1] exists when the test below finds a
        // CR.
        if (next == size || (encoded[next] == '\r' && next + 1 == size))
            break;
        if (encoded[next] == '\n' || (encoded[next] == '\r' && encoded[next + 1] == '\n')) {
            // Stops on the LF; the loop's own increment steps past it.
            i = encoded[next] == '\n' ? next : next + 1;
            continue;
        }
        // The digits must follow directly, with no blanks skipped: "=3D" gives 3 * 16 + 13 = 61,
        // "=". Otherwise the "=" is written and the next characters are read as ordinary text.
        if (next == i + 1 && i + 2 < size) {
            const int high = hexValue(encoded[i + 1]);
            const int low = hexValue(encoded[i + 2]);
            if (high >= 0 && low >= 0) {
                *write++ = char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        *write++ = c;
    }
    out.truncate(write - out.constData());
    return out;
}

QByteArray TransferDecoding::decode(QByteArrayView encoded, const QByteArray& encoding) {
    const QByteArray name = encoding.trimmed().toLower();
    if (name == "base64")
        return base64(encoded);
    if (name == "quoted-printable")
        return quotedPrintable(encoded);
    return encoded.toByteArray();
}

quint64 TransferDecoding::estimatedDecodedSize(quint64 encodedSize, const QByteArray& encoding) {
    if (encoding.trimmed().toLower() != "base64")
        return encodedSize;
    // 76 characters and CRLF a line.
    const quint64 lineBreaks = (encodedSize + 77) / 78 * 2;
    // For 156 bytes, 4 are line breaks and 152 characters give 114 bytes. A size of 1 counts 2
    // bytes of breaks, and the test keeps the unsigned subtraction from wrapping.
    const quint64 characters = encodedSize > lineBreaks ? encodedSize - lineBreaks : 0;
    return characters * 3 / 4;
}

} // namespace mail::mime
