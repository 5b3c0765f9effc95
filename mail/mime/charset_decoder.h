#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace mail::mime {

// Turns bytes in a mail charset into text, through our alias table and iconv. Bytes
// that do not decode become U+FFFD; nothing is dropped silently. Safe on any thread.
class CharsetDecoder {
public:
    // None when the charset is unknown to the system. Text labelled ASCII that is valid
    // UTF-8 is read as UTF-8: misconfigured senders label their UTF-8 so.
    static std::optional<QString> decode(QByteArrayView bytes, const QByteArray& charset);
    // As decode, but none as well when any byte does not decode.
    static std::optional<QString> decodeStrictly(QByteArrayView bytes, const QByteArray& charset);
    // Decodes with the charset, else as UTF-8 when it is valid, else as CP949: the
    // fallback for text whose charset is missing or unknown.
    static QString decodeOrGuess(QByteArrayView bytes, const QByteArray& charset);
    static bool isValidUtf8(QByteArrayView bytes);
};

} // namespace mail::mime
