/*
 * Splits a structured header into its main value and decoded parameters. The text is unfolded,
 * then cut at semicolons outside quotes; the first piece becomes the value and the rest are read
 * as name=value. Plain parameters are decoded at once, while starred ones are gathered as segments
 * under their base name and joined after the loop, because their pieces may come in any order.
 */
#include "mail/mime/header_value.h"

#include <algorithm>

#include <QList>

#include "mail/mime/charset_decoder.h"
#include "mail/mime/encoded_words.h"

namespace mail::mime {

namespace {

// One piece of a starred parameter: name*1*=text gives index 1 and extended true, with percent
// escapes still in the bytes.
struct Segment {
    int index = -1;
    bool extended = false;
    QByteArray bytes;
};

// Splits "a; b=1; c=\"x;y\"" at the semicolons that are outside quotes.
QList<QByteArray> splitParameters(const QByteArray& text) {
    QList<QByteArray> parts;
    QByteArray current;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The backslash is kept with its character, so an escaped quote does not end the quoted
        // part; unquoted() removes it later.
        if (c == '\\' && inQuotes && i + 1 < text.size()) {
            current += c;
            current += text[++i];
            continue;
        }
        if (c == '"')
            inQuotes = !inQuotes;
        if (c == ';' && !inQuotes) {
            parts.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // Appended even when empty, so the list has at least one element and parse() may call front().
    parts.append(current);
    return parts;
}

QByteArray unquoted(QByteArray value) {
    value = value.trimmed();
    if (value.size() < 2 || !value.startsWith('"'))
        return value;
    QByteArray text;
    // Stops at the closing quote and drops what follows; with no closing quote the rest of the
    // value is taken.
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"')
            break;
        if (c == '\\' && i + 1 < value.size())
            text += value[++i];
        else
            text += c;
    }
    return text;
}

// Percent escapes are undone per segment, but the charset is applied after joining, so a character
// cut between segments survives: utf-8''%ED%95 and %9C give the bytes ED 95 9C, one Hangul
// syllable.
QString decodeExtended(QList<Segment> segments) {
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.index < b.index; });
    QByteArray charset;
    QByteArray bytes;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        QByteArray part = segments[i].bytes;
        if (segments[i].extended && i == 0) {
            // charset'language'text
            const qsizetype first = part.indexOf('\'');
            const qsizetype second = first < 0 ? -1 : part.indexOf('\'', first + 1);
            if (second >= 0) {
                charset = part.left(first);
                part = part.mid(second + 1);
            }
        }
        bytes += segments[i].extended ? QByteArray::fromPercentEncoding(part) : part;
    }
    return CharsetDecoder::decodeOrGuess(bytes, charset);
}

} // namespace

HeaderValue HeaderValue::parse(const QByteArray& raw) {
    const QList<QByteArray> parts = splitParameters(EncodedWords::unfold(raw));
    HeaderValue header;
    header.value = parts.front().trimmed().toLower();
    QMap<QByteArray, QList<Segment>> extended;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        if (equals <= 0)
            continue;
        QByteArray name = parts[i].left(equals).trimmed().toLower();
        const QByteArray value = unquoted(parts[i].mid(equals + 1));
        const qsizetype star = name.indexOf('*');
        if (star < 0) {
            header.parameters.insert(name, value.contains("=?")
                                               ? EncodedWords::decode(value)
                                               : EncodedWords::decodeRawText(value));
            continue;
        }
        Segment segment;
        segment.extended = name.endsWith('*');
        // For "filename*1*" this cuts out "1". For "filename*" the length comes to -1, which mid()
        // reads as "to the end", here empty, so the index becomes 0.
        const QByteArray index =
            name.mid(star + 1, name.size() - star - 1 - (segment.extended ? 1 : 0));
        bool ok = false;
        segment.index = index.isEmpty() ? 0 : index.toInt(&ok);
        if (!index.isEmpty() && !ok)
            continue;
        segment.bytes = value;
        extended[name.left(star)].append(segment);
    }
    // RFC 2231 values win over plain ones of the same name.
    for (auto it = extended.begin(); it != extended.end(); ++it)
        header.parameters.insert(it.key(), decodeExtended(it.value()));
    return header;
}

} // namespace mail::mime
