#include "mail/mime/encoded_words.h"

#include <QRegularExpression>

#include "mail/mime/charset_decoder.h"

namespace mail::mime {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(QByteArrayView text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// A run of neighbouring words in one charset, decoded together.
struct Run {
    QByteArray charset;
    QByteArray bytes;
    QByteArray source;
};

} // namespace

QByteArray EncodedWords::unfold(const QByteArray& raw) {
    QByteArray text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r' || c == '\n')
            continue;
        text += c;
    }
    return text;
}

QByteArray EncodedWords::decodeWordBytes(char encoding, const QByteArray& text) {
    if (encoding == 'b' || encoding == 'B') {
        QByteArray padded = text;
        while (padded.size() % 4 != 0)
            padded += '=';
        return QByteArray::fromBase64(padded);
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            bytes += ' ';
        } else if (c == '=' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            bytes += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return bytes;
}

QString EncodedWords::decodeRawText(const QByteArray& raw) {
    return CharsetDecoder::decodeOrGuess(raw, QByteArray());
}

QString EncodedWords::decode(const QByteArray& raw) {
    const QByteArray text = unfold(raw);
    if (!text.contains("=?"))
        return decodeRawText(text).trimmed();
    static const QRegularExpression word(QStringLiteral("=\\?([^?\\s]+)\\?([bBqQ])\\?([^?]*)\\?="));
    // Latin-1 keeps byte offsets equal to character offsets.
    const QString latin = QString::fromLatin1(text);
    QString result;
    qsizetype position = 0;
    std::optional<Run> run;
    const auto flush = [&] {
        if (!run)
            return;
        if (const auto decoded = CharsetDecoder::decode(run->bytes, run->charset))
            result += *decoded;
        else
            result += QString::fromLatin1(run->source);
        run.reset();
    };
    auto matches = word.globalMatch(latin);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QByteArrayView between(text.constData() + position, match.capturedStart() - position);
        // White space between two encoded words is not part of the text (RFC 2047 6.2).
        if (!run || !isBlank(between)) {
            flush();
            result += decodeRawText(between.toByteArray());
        }
        const QByteArray charset = match.captured(1).toLatin1();
        const QByteArray bytes =
            decodeWordBytes(match.captured(2).at(0).toLatin1(), match.captured(3).toLatin1());
        const QByteArray source = match.captured(0).toLatin1();
        if (run && run->charset.compare(charset, Qt::CaseInsensitive) == 0) {
            run->bytes += bytes;
            run->source += source;
        } else {
            flush();
            run = Run{charset, bytes, source};
        }
        position = match.capturedEnd();
    }
    flush();
    result += decodeRawText(text.mid(position));
    return result.trimmed();
}

} // namespace mail::mime
