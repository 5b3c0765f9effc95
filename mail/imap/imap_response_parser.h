#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

#include "mail/imap/imap_response.h"

namespace mail::imap {

// Splits the server's byte stream into complete responses (a line, with every literal
// it announces) and parses each. Bytes can arrive in any chunking. Sizes are capped so
// a hostile server cannot make the client allocate without bound.
class ImapResponseParser {
public:
    static constexpr qsizetype kMaxLiteral = 256 * 1024 * 1024;
    static constexpr qsizetype kMaxLine = 64 * 1024 * 1024;

    void feed(QByteArrayView bytes);
    // The next complete response, or none until more bytes arrive. Throws a protocol
    // MailError for a response that cannot be read; the stream cannot be resumed then.
    std::optional<ImapResponse> next();

    // Parses one complete response.
    static ImapResponse parse(QByteArrayView response);

private:
    std::optional<qsizetype> findEnd();
    void compact();

    QByteArray m_buffer;
    qsizetype m_start = 0;
    qsizetype m_scan = 0;
    // Where the line that is being scanned starts (after the last literal).
    qsizetype m_segment = 0;
};

} // namespace mail::imap
