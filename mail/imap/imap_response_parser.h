#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

#include "mail/imap/imap_response.h"

namespace mail::imap {

// Splits the server's byte stream into complete responses (a line, with every literal
// it announces) and parses each. Bytes can arrive in any chunking. Sizes are capped so
// a hostile server cannot make the client allocate without bound: a literal, a line, and
// each whole response, by what the command that runs asked for.
class ImapResponseParser {
public:
    static constexpr qsizetype kMaxLiteral = 256 * 1024 * 1024;
    static constexpr qsizetype kMaxLine = 64 * 1024 * 1024;
    // What one response may hold when no message data was asked for: room for the
    // envelope and structure of a message with many parts, or a long SEARCH result.
    static constexpr qsizetype kDefaultResponseLimit = 8 * 1024 * 1024;

    // The most one response may hold from now on.
    void setResponseLimit(qsizetype limit) { m_responseLimit = limit; }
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
    qsizetype m_responseLimit = kDefaultResponseLimit;
};

} // namespace mail::imap
