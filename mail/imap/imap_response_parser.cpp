/*
 * Buffers the incoming bytes, finds where a whole response ends and turns it into an ImapResponse.
 * Bytes go in through feed(), and next() is called until it returns none. Between calls, m_start
 * marks the first unconsumed byte, m_segment the start of the current line piece and m_scan where
 * the newline search resumes, in the order m_start <= m_segment <= m_scan. findEnd() moves the
 * last two over lines and literals, then parse() reads the finished span through ImapTokenizer.
 */
#include "mail/imap/imap_response_parser.h"

#include "mail/imap/imap_tokenizer.h"
#include "mail/net/mail_error.h"

namespace mail::imap {

namespace {

[[noreturn]] void fail(const QString& what) {
    throw MailError(ErrorKind::Protocol, QString(),
                    QStringLiteral("unreadable server response: ") + what);
}

bool isDigits(const QByteArray& word) {
    if (word.isEmpty())
        return false;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The length of the literal that a line announces at its end ("... {123}"), if any.
std::optional<qint64> announcedLiteral(QByteArrayView line) {
    // Reads backwards from the end of the line. For "{123}", open starts on the 3 and stops on the
    // brace at index 0, so the digits are the three bytes after it. A "+" before the closing brace
    // is stepped over, and "{}" announces nothing because at least one digit is required.
    if (line.endsWith('\r'))
        line.chop(1);
    if (!line.endsWith('}'))
        return std::nullopt;
    qsizetype open = line.size() - 2;
    if (open >= 0 && line[open] == '+')
        --open;
    const qsizetype lastDigit = open;
    while (open >= 0 && line[open] >= '0' && line[open] <= '9')
        --open;
    if (open < 0 || line[open] != '{' || open == lastDigit)
        return std::nullopt;
    const QByteArrayView digits = line.sliced(open + 1, lastDigit - open);
    // Twelve digits fit easily in a qint64, so the conversion below cannot overflow.
    if (digits.size() > 12)
        fail(QStringLiteral("a literal is too long"));
    return digits.toLongLong();
}

void readStatusText(ImapTokenizer& tokens, ImapResponse& response) {
    tokens.skipSpaces();
    QByteArray text = tokens.rest();
    // "[UIDNEXT 4392] Predicted" gives the code UIDNEXT, the arguments "4392" and the text
    // "Predicted". Without a closing bracket the whole text is kept and the code stays empty.
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close > 0) {
            const QByteArray inside = text.mid(1, close - 1).trimmed();
            const qsizetype space = inside.indexOf(' ');
            response.code = (space < 0 ? inside : inside.left(space)).toUpper();
            response.codeArguments = space < 0 ? QByteArray() : inside.mid(space + 1).trimmed();
            text = text.mid(close + 1).trimmed();
        }
    }
    response.text = text;
}

// Compares exactly, so the caller must pass the word in upper case.
bool isStatusWord(const QByteArray& upper) {
    return upper == "OK" || upper == "NO" || upper == "BAD" || upper == "BYE" || upper == "PREAUTH";
}

// Data responses whose values the client reads; any other may be malformed harmlessly.
bool isKnownData(const QByteArray& name) {
    return name == "FETCH" || name == "LIST" || name == "LSUB" || name == "STATUS" ||
           name == "SEARCH" || name == "ESEARCH" || name == "CAPABILITY" || name == "FLAGS" ||
           name == "ENABLED" || name == "VANISHED";
}

} // namespace

// Compacting comes before the append, so bytes already consumed are not carried along when the
// buffer grows.
void ImapResponseParser::feed(QByteArrayView bytes) {
    compact();
    m_buffer.append(bytes);
}

void ImapResponseParser::compact() {
    // Drop consumed bytes once they outweigh what is left, so copying stays linear.
    if (m_start > 0 && (m_start >= m_buffer.size() || m_start > 64 * 1024)) {
        // All three offsets count from the start of the buffer, so they must shift by the same
        // amount. Neither m_scan nor m_segment lies before m_start, so none turns negative.
        m_buffer.remove(0, m_start);
        m_scan -= m_start;
        m_segment -= m_start;
        m_start = 0;
    }
}

std::optional<qsizetype> ImapResponseParser::findEnd() {
    const auto checkResponse = [this](qsizetype end) {
        if (end - m_start > m_responseLimit)
            fail(QStringLiteral("a response is larger than the command asked for"));
    };
    while (true) {
        // A literal has been announced but not fully received: m_scan already points past its end,
        // and nothing in between may be searched, since a literal can contain newlines of its own.
        if (m_scan > m_buffer.size())
            return std::nullopt;
        const qsizetype newline = m_buffer.indexOf('\n', m_scan);
        if (newline < 0) {
            // The line cap is measured from m_segment, so literals earlier in the response do not
            // count towards it. Checking the unfinished line as well stops a server that never
            // sends a newline.
            if (m_buffer.size() - m_segment > kMaxLine)
                fail(QStringLiteral("a line is too long"));
            checkResponse(m_buffer.size());
            // The next call searches only the bytes added since, not the whole line again.
            m_scan = m_buffer.size();
            return std::nullopt;
        }
        const qsizetype lineStart = m_segment;
        if (newline - lineStart > kMaxLine)
            fail(QStringLiteral("a line is too long"));
        checkResponse(newline + 1);
        const auto literal =
            announcedLiteral(QByteArrayView(m_buffer).sliced(lineStart, newline - lineStart));
        // A line that announces no literal ends the response; otherwise the loop goes on with the
        // text after the literal.
        if (!literal)
            return newline + 1;
        if (*literal > kMaxLiteral)
            fail(QStringLiteral("a literal is larger than the client accepts"));
        // Refused on its announcement, before its bytes arrive.
        checkResponse(newline + 1 + qsizetype(*literal));
        m_scan = newline + 1 + qsizetype(*literal);
        m_segment = m_scan;
    }
}

std::optional<ImapResponse> ImapResponseParser::next() {
    while (true) {
        const auto end = findEnd();
        if (!end)
            return std::nullopt;
        const QByteArrayView response = QByteArrayView(m_buffer).sliced(m_start, *end - m_start);
        // The offsets move on before parsing, so the response counts as consumed even when parse()
        // throws. The view stays valid because the buffer is not changed until the next feed().
        m_start = *end;
        m_scan = *end;
        m_segment = *end;
        if (response.trimmed().isEmpty())
            continue;
        return parse(response);
    }
}

ImapResponse ImapResponseParser::parse(QByteArrayView bytes) {
    ImapTokenizer tokens(bytes);
    ImapResponse response;
    const QByteArray first = tokens.word();
    if (first == "+") {
        response.kind = ImapResponse::Kind::Continuation;
        response.text = tokens.rest();
        return response;
    }
    if (first.isEmpty())
        fail(QStringLiteral("a response has no tag"));
    QByteArray word = tokens.word().toUpper();
    if (first != "*") {
        response.kind = ImapResponse::Kind::Tagged;
        response.tag = first;
        if (!isStatusWord(word))
            fail(QStringLiteral("a tagged response has no status"));
        response.status = word;
        readStatusText(tokens, response);
        return response;
    }
    // "* 12 FETCH ..." puts 12 in number and then reads FETCH as the name. A number above
    // 4294967295 does not fit and is refused.
    if (isDigits(word)) {
        bool ok = false;
        response.number = word.toUInt(&ok);
        if (!ok)
            fail(QStringLiteral("a message number is out of range"));
        word = tokens.word().toUpper();
    }
    // After a number, a status word is taken as the name of a data response instead.
    if (isStatusWord(word) && !response.number) {
        response.status = word;
        readStatusText(tokens, response);
        return response;
    }
    if (word.isEmpty())
        fail(QStringLiteral("an untagged response has no name"));
    response.name = word;
    if (isKnownData(word)) {
        response.values = tokens.values();
        return response;
    }
    // For other names a malformed value list is dropped whole, so the caller still gets the name
    // and number, with no partial values.
    try {
        response.values = tokens.values();
    } catch (const MailError&) {
        response.values.clear();
    }
    return response;
}

} // namespace mail::imap
