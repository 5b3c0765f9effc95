#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace brindle {

// Strict UTF-8 over a body that arrives in pieces: a character split between pieces is
// joined, and any malformed, overlong or surrogate sequence is an error, as is a
// character cut off at the end.
class Utf8StreamDecoder {
public:
    // The text that the piece completes; none once a bad byte has been seen.
    std::optional<QString> decode(QByteArrayView piece);
    // False when the body ended inside a character (or held a bad byte).
    bool finish() const { return !m_failed && m_pending.isEmpty(); }

private:
    QByteArray m_pending;
    bool m_failed = false;
};

// Cuts text that arrives in pieces into lines ended by LF, CR or CRLF, also when a CR
// ends one piece and its LF starts the next.
class LineSplitter {
public:
    QStringList push(const QString& text);
    // The last piece without an ending, when there is one.
    std::optional<QString> finish();

private:
    QString m_line;
    bool m_afterCarriageReturn = false;
};

} // namespace brindle
