#include "mailbox/session/korean_encoded_words.h"

#include <QRegularExpression>
#include <QStringList>

#include "mail/mime/charset_decoder.h"
#include "mail/mime/encoded_words.h"

namespace brindle {

namespace {

bool isKoreanCharset(const QString& name) {
    static const QStringList korean = {
        QStringLiteral("cp949"),          QStringLiteral("euc-kr"),
        QStringLiteral("ks-c-5601-1987"), QStringLiteral("ks-c-5601-1989"),
        QStringLiteral("ks_c_5601-1987"), QStringLiteral("ks_c_5601-1989"),
        QStringLiteral("ms949"),          QStringLiteral("windows-949")};
    return korean.contains(name.trimmed().toLower());
}

QByteArray wordBytes(const QString& encoding, const QString& text) {
    if (encoding.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
        return mail::mime::EncodedWords::decodeWordBytes('b', text.toLatin1());
    // Q encoding; a character outside ASCII stands for its code's low byte.
    QByteArray latin;
    latin.reserve(text.size());
    for (QChar c : text)
        latin.append(char(c.unicode() & 0xFF));
    return mail::mime::EncodedWords::decodeWordBytes('q', latin);
}

// CP949 holds no U+FFFD, so one in the result marks bytes that did not decode.
std::optional<QString> decodeCp949(const QByteArray& bytes) {
    const std::optional<QString> text = mail::mime::CharsetDecoder::decode(bytes, "CP949");
    if (!text || text->contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

struct Word {
    qsizetype start = 0;
    qsizetype end = 0;
    bool korean = false;
    QByteArray bytes;
    QString source;
};

} // namespace

std::optional<QString> decodeKoreanEncodedWords(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    thread_local const QRegularExpression pattern(
        QStringLiteral("=\\?([^?]+)\\?([bq])\\?([^?]*)\\?="),
        QRegularExpression::CaseInsensitiveOption);
    QList<Word> words;
    bool anyKorean = false;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        Word word{match.capturedStart(),
                  match.capturedEnd(),
                  isKoreanCharset(match.captured(1)),
                  {},
                  match.captured(0)};
        if (word.korean) {
            word.bytes = wordBytes(match.captured(2), match.captured(3));
            anyKorean = true;
        }
        words.append(word);
    }
    if (!anyKorean)
        return std::nullopt;

    const auto gapAfter = [&](qsizetype k) {
        return QStringView(text).mid(words[k].end, words[k + 1].start - words[k].end);
    };
    QString result = text.left(words.front().start);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i].korean) {
            result += words[i].source;
        } else {
            // Neighbouring Korean words are decoded together: mailers split a syllable
            // across two words. When the run does not decode, each word goes alone.
            qsizetype last = i;
            QByteArray joined = words[i].bytes;
            while (last + 1 < words.size() && words[last + 1].korean &&
                   gapAfter(last).trimmed().isEmpty()) {
                ++last;
                joined += words[last].bytes;
            }
            if (const auto decoded = decodeCp949(joined); decoded && last > i) {
                result += *decoded;
                i = last;
            } else {
                result += decodeCp949(words[i].bytes).value_or(words[i].source);
            }
        }
        if (i + 1 < words.size()) {
            const QStringView between = gapAfter(i);
            // Blank space between two words belongs to neither.
            if (!between.trimmed().isEmpty())
                result += between;
        }
    }
    result += text.mid(words.back().end);
    return result;
}

} // namespace brindle
