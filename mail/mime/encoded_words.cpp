#include "mail/mime/encoded_words.h"

#include <QRegularExpression>

#include "mail/mime/charset_decoder.h"
#include "mail/mime/charset_table.h"
#include "mail/mime/transfer_decoding.h"

namespace mail::mime {

namespace {

bool isBlank(QByteArrayView text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

struct Word {
    QByteArray charset;
    QByteArray bytes;
    QByteArray source;
};

// Neighbouring words in one charset (by the name they decode with, so "euc-kr" and
// "ks_c_5601-1987" words join), decoded together: senders cut a character across two
// words. When the run does not decode, each word goes alone; a word that does not
// decode stays as written.
class Run {
public:
    bool accepts(const Word& word) const {
        return !m_words.isEmpty() && CharsetTable::decoderName(word.charset) == m_decoder;
    }
    void add(Word word) {
        if (m_words.isEmpty())
            m_decoder = CharsetTable::decoderName(word.charset);
        m_words.append(std::move(word));
    }
    bool isEmpty() const { return m_words.isEmpty(); }

    QString take() {
        if (m_words.isEmpty())
            return {};
        QString text;
        QByteArray joined;
        for (const Word& word : m_words)
            joined += word.bytes;
        if (const auto decoded = CharsetDecoder::decodeStrictly(joined, m_words.front().charset)) {
            text = *decoded;
        } else {
            for (const Word& word : m_words)
                text += CharsetDecoder::decodeStrictly(word.bytes, word.charset)
                            .value_or(QString::fromLatin1(word.source));
        }
        m_words.clear();
        return text;
    }

private:
    QByteArray m_decoder;
    QList<Word> m_words;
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
    if (encoding == 'b' || encoding == 'B')
        return TransferDecoding::base64(text);
    // Q encoding is quoted-printable with "_" for a blank (RFC 2047 4.2).
    QByteArray blanks = text;
    blanks.replace('_', ' ');
    return TransferDecoding::quotedPrintable(blanks);
}

QString EncodedWords::decodeRawText(const QByteArray& raw) {
    return CharsetDecoder::decodeOrGuess(raw, QByteArray());
}

QString EncodedWords::decode(const QByteArray& raw) {
    const QByteArray text = unfold(raw);
    if (!text.contains("=?"))
        return decodeRawText(text).trimmed();
    static const QRegularExpression pattern(
        QStringLiteral("=\\?([^?\\s]+)\\?([bBqQ])\\?([^?]*)\\?="));
    // Latin-1 keeps byte offsets equal to character offsets.
    const QString latin = QString::fromLatin1(text);
    QString result;
    qsizetype position = 0;
    Run run;
    auto matches = pattern.globalMatch(latin);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QByteArrayView between(text.constData() + position, match.capturedStart() - position);
        Word word{match.captured(1).toLatin1(),
                  decodeWordBytes(match.captured(2).at(0).toLatin1(), match.captured(3).toLatin1()),
                  match.captured(0).toLatin1()};
        // White space between two encoded words is not part of the text (RFC 2047 6.2).
        const bool joins = !run.isEmpty() && isBlank(between);
        if (!joins || !run.accepts(word))
            result += run.take();
        if (!joins)
            result += decodeRawText(between.toByteArray());
        run.add(std::move(word));
        position = match.capturedEnd();
    }
    result += run.take();
    result += decodeRawText(text.mid(position));
    return result.trimmed();
}

} // namespace mail::mime
