/*
 * Walks one complete response with a single cursor, m_pos, and builds ImapValue trees by recursive
 * descent. The caller takes the leading tokens with word(), then finishes with either values() or
 * rest(). value() looks at the first byte and hands over to the list, quoted, literal or atom
 * reader, each of which leaves the cursor just after what it read. The input is only viewed, so
 * its bytes must outlive the tokenizer, while the results hold copies. Malformed input throws a
 * protocol MailError.
 */
#include "mail/imap/imap_tokenizer.h"

#include "mail/net/mail_error.h"

namespace mail::imap {

namespace {

// Deep enough for any real BODYSTRUCTURE, shallow enough that recursion stays cheap.
constexpr int kMaxDepth = 64;

// "[" is not in this set because atom() reads a bracketed section as part of the atom.
bool endsAtom(char c) {
    return c == ' ' || c == '(' || c == ')' || c == '\r' || c == '\n' || c == '"' || c == '{';
}

} // namespace

ImapTokenizer::ImapTokenizer(QByteArrayView response)
    : m_data(response) {}

// Line breaks inside a literal do not end the line here, since literal() jumps over them by
// length.
bool ImapTokenizer::atLineEnd() const {
    return m_pos >= m_data.size() || m_data[m_pos] == '\r' || m_data[m_pos] == '\n';
}

void ImapTokenizer::skipSpaces() {
    while (m_pos < m_data.size() && m_data[m_pos] == ' ')
        ++m_pos;
}

// Parentheses and quotes do not end a word. At the end of the line the result is empty, which
// callers use to detect a missing token.
QByteArray ImapTokenizer::word() {
    skipSpaces();
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && m_data[m_pos] != ' ' && m_data[m_pos] != '\r' &&
           m_data[m_pos] != '\n')
        ++m_pos;
    return m_data.sliced(start, m_pos - start).toByteArray();
}

QByteArray ImapTokenizer::rest() {
    skipSpaces();
    qsizetype end = m_data.size();
    while (end > m_pos && (m_data[end - 1] == '\n' || m_data[end - 1] == '\r'))
        --end;
    const QByteArray text = m_data.sliced(m_pos, end - m_pos).toByteArray();
    // The cursor goes to the very end, so nothing is left to read afterwards.
    m_pos = m_data.size();
    return text;
}

std::vector<ImapValue> ImapTokenizer::values() {
    std::vector<ImapValue> result;
    skipSpaces();
    while (!atLineEnd()) {
        result.push_back(value(0));
        skipSpaces();
    }
    return result;
}

ImapValue ImapTokenizer::value(int depth) {
    skipSpaces();
    if (atLineEnd())
        fail("a value is missing");
    const char c = m_data[m_pos];
    if (c == '(') {
        // Top-level values have depth 0, so 64 nested lists are accepted and a 65th is refused
        // before it can recurse further.
        if (depth >= kMaxDepth)
            fail("lists are nested too deeply");
        ++m_pos;
        std::vector<ImapValue> items;
        while (true) {
            skipSpaces();
            if (atLineEnd())
                fail("a list is not closed");
            if (m_data[m_pos] == ')') {
                ++m_pos;
                return ImapValue::list(std::move(items));
            }
            items.push_back(value(depth + 1));
        }
    }
    // The list loop above consumes its own closing parentheses, so one seen here has no matching
    // opening.
    if (c == ')')
        fail("a list closes that was never opened");
    if (c == '"')
        return quoted();
    // "~{" starts a binary literal; a "~" before anything else is an ordinary atom byte.
    if (c == '{' || (c == '~' && m_pos + 1 < m_data.size() && m_data[m_pos + 1] == '{'))
        return literal();
    return atom();
}

ImapValue ImapTokenizer::quoted() {
    ++m_pos;
    QByteArray bytes;
    while (true) {
        // Copy the plain run at once: most strings hold no escapes.
        qsizetype end = m_pos;
        while (end < m_data.size() && m_data[end] != '"' && m_data[end] != '\\' &&
               m_data[end] != '\r' && m_data[end] != '\n')
            ++end;
        bytes += m_data.sliced(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos >= m_data.size() || m_data[m_pos] == '\r' || m_data[m_pos] == '\n')
            fail("a quoted string is not closed");
        // This byte is either the closing quote or a backslash. After a backslash the next byte is
        // taken as it is, so "a\"b" yields a"b. A backslash right before a line break adds
        // nothing, and the next round reports the unclosed string.
        const char c = m_data[m_pos++];
        if (c == '"')
            return ImapValue::string(std::move(bytes));
        if (m_pos < m_data.size() && m_data[m_pos] != '\r' && m_data[m_pos] != '\n')
            bytes += m_data[m_pos++];
    }
}

ImapValue ImapTokenizer::literal() {
    if (m_data[m_pos] == '~')
        ++m_pos;
    ++m_pos;
    quint64 length = 0;
    qsizetype digits = 0;
    while (m_pos < m_data.size() && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
        length = length * 10 + quint64(m_data[m_pos] - '0');
        // The digit cap keeps length from overflowing.
        if (++digits > 12)
            fail("a literal is too long");
        ++m_pos;
    }
    if (m_pos < m_data.size() && m_data[m_pos] == '+')
        ++m_pos;
    if (digits == 0 || m_pos >= m_data.size() || m_data[m_pos] != '}')
        fail("a literal's length is malformed");
    ++m_pos;
    // Servers that end lines with a bare LF are accepted too.
    if (m_pos + 1 < m_data.size() && m_data[m_pos] == '\r' && m_data[m_pos + 1] == '\n')
        m_pos += 2;
    else if (m_pos < m_data.size() && m_data[m_pos] == '\n')
        m_pos += 1;
    else
        fail("a literal does not start on a new line");
    // Compared before the cast to qsizetype, so the slice stays inside the data. For "{5}"
    // followed by a line break and "hello)", the cursor ends on the parenthesis and the enclosing
    // list continues.
    if (quint64(m_data.size() - m_pos) < length)
        fail("a literal is shorter than announced");
    const QByteArray bytes = m_data.sliced(m_pos, qsizetype(length)).toByteArray();
    m_pos += qsizetype(length);
    return ImapValue::string(bytes);
}

ImapValue ImapTokenizer::atom() {
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && !endsAtom(m_data[m_pos])) {
        // A section ("BODY[HEADER.FIELDS (FROM TO)]") belongs to its atom, spaces and all.
        if (m_data[m_pos] == '[') {
            // Stops on the closing bracket, which the increment below steps over; text after it,
            // such as "<0>", still joins the atom.
            while (m_pos < m_data.size() && m_data[m_pos] != ']' && m_data[m_pos] != '\r' &&
                   m_data[m_pos] != '\n')
                ++m_pos;
            if (m_pos >= m_data.size() || m_data[m_pos] != ']')
                fail("a section is not closed");
        }
        ++m_pos;
    }
    if (m_pos == start)
        fail("an unexpected character");
    const QByteArray text = m_data.sliced(start, m_pos - start).toByteArray();
    // Only a bare NIL becomes the nil value; a quoted "NIL" stays a string.
    if (text.compare("NIL", Qt::CaseInsensitive) == 0)
        return ImapValue();
    return ImapValue::atom(text);
}

void ImapTokenizer::fail(const char* what) const {
    throw MailError(ErrorKind::Protocol, QString(),
                    QStringLiteral("unreadable server response: %1").arg(QLatin1String(what)));
}

} // namespace mail::imap
