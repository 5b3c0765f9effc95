#pragma once

#include <QByteArray>
#include <QString>

namespace mail::mime {

// The one RFC 2047 decoder for header text. GMime 3.2.13 drops the words that follow one
// whose base64 ends in "=" padding, so headers are decoded here: the bytes of
// neighbouring words in one charset joined before decoding (senders split a Hangul
// syllable across two words; "euc-kr" and "ks_c_5601-1987" are one charset, CP949),
// else word by word; white space between words dropped; charsets through our alias
// table. A word that cannot be decoded stays as it was written.
class EncodedWords {
public:
    static QString decode(const QByteArray& raw);
    // Header text without encoded words: UTF-8 when it is valid, else CP949.
    static QString decodeRawText(const QByteArray& raw);
    // Joins folded lines (RFC 5322 2.2.3).
    static QByteArray unfold(const QByteArray& raw);
    // The bytes of one word's text: base64 (padding or not) or Q encoding.
    static QByteArray decodeWordBytes(char encoding, const QByteArray& text);
};

} // namespace mail::mime
