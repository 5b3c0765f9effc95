/*
 * Turns an address header into name and address pairs in one forward pass. read() looks at the
 * current character and hands over to a helper that consumes one token and moves m_pos past it.
 * Words, comment and angle address gather in members until a comma, a semicolon or the end of the
 * text calls finish(), which emits at most one entry and clears them for the next.
 */
#include "mail/mime/mail_address.h"

#include <algorithm>

#include "mail/mime/encoded_words.h"

namespace mail::mime {

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& text)
        : m_text(text) {}

    QList<MailAddress> read() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t') {
                ++m_pos;
            } else if (c == '"') {
                m_words.append(quoted());
            } else if (c == '(') {
                const QByteArray text = comment();
                // The first comment that is not empty wins; later ones for the same address are
                // dropped.
                if (m_comment.isEmpty())
                    m_comment = text;
            } else if (c == '<') {
                m_angle = angle();
                m_hasAngle = true;
            } else if (c == ',' || c == ';') {
                ++m_pos;
                finish();
            } else if (c == ':' && !m_hasAngle) {
                // A group's name: its members follow as ordinary addresses.
                ++m_pos;
                // In "Friends: a@host, b@host;" the word "Friends" is thrown away here, and the
                // semicolon then ends the last member like a comma.
                m_words.clear();
                m_comment.clear();
            } else {
                m_words.append(atom());
            }
        }
        finish();
        return m_result;
    }

private:
    QByteArray quoted() {
        QByteArray text;
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size())
                ++m_pos;
            text += m_text[m_pos++];
        }
        // Without a closing quote this leaves m_pos one past the end, which the "less than size"
        // loop tests tolerate.
        ++m_pos;
        return text;
    }

    // A quoted local part keeps its quotes and escapes.
    QByteArray quotedAsWritten() {
        const qsizetype start = m_pos++;
        while (m_pos < m_text.size() && m_text[m_pos] != '"')
            m_pos += m_text[m_pos] == '\\' ? 2 : 1;
        // An escape as the last character can step past the end, so the position is clamped before
        // it is used as a length.
        m_pos = std::min(m_pos + 1, m_text.size());
        return m_text.mid(start, m_pos - start);
    }

    // Nested parentheses stay in the text and the outermost pair is dropped: "(a (b) c)" gives "a
    // (b) c".
    QByteArray comment() {
        QByteArray text;
        int depth = 0;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '\\' && m_pos < m_text.size()) {
                text += m_text[m_pos++];
                continue;
            }
            if (c == '(' && depth++ == 0)
                continue;
            if (c == ')' && --depth == 0)
                break;
            text += c;
        }
        return text.trimmed();
    }

    // An address between angle brackets, without its comments and folding blanks
    // (RFC 5322 3.2.2): "<pete(his account)@silly.test(his host)>" is pete@silly.test.
    QByteArray angle() {
        ++m_pos;
        QByteArray address;
        while (m_pos < m_text.size() && m_text[m_pos] != '>') {
            const char c = m_text[m_pos];
            if (c == '(') {
                comment();
            } else if (c == '"') {
                address += quotedAsWritten();
            } else {
                if (c != ' ' && c != '\t')
                    address += c;
                ++m_pos;
            }
        }
        ++m_pos;
        // An obsolete route ("@relay:user@host") is not part of the address.
        const qsizetype colon = address.lastIndexOf(':');
        // The last colon ends the route, so "@relay:user@host" leaves "user@host".
        if (address.startsWith('@') && colon >= 0)
            address = address.mid(colon + 1);
        return address;
    }

    QByteArray atom() {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '"' || c == '(' || c == '<' || c == ',' || c == ';' ||
                (c == ':' && !m_hasAngle))
                break;
            ++m_pos;
        }
        // Returning without moving m_pos would make read() loop forever.
        if (m_pos == start)
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // Two forms are told apart. With an angle address the words are the display name, joined by
    // blanks. Without one the words are the address itself, joined with nothing between them so
    // that "user @ host" becomes "user@host", and the comment serves as the name.
    void finish() {
        QByteArray address;
        QByteArray rawName;
        if (m_hasAngle) {
            address = m_angle;
            rawName = m_words.join(' ');
        } else {
            address = m_words.join(QByteArray());
            rawName = m_comment;
        }
        if (address.startsWith("mailto:"))
            address = address.mid(7);
        // Entries without an address vanish, so doubled commas and an empty group such as
        // "undisclosed-recipients:;" add nothing.
        if (!address.isEmpty())
            m_result.append({EncodedWords::decode(rawName), EncodedWords::decodeRawText(address)});
        m_words.clear();
        m_comment.clear();
        m_angle.clear();
        m_hasAngle = false;
    }

    // A reference, not a copy: the text must outlive the reader, as the local in parse() does.
    const QByteArray& m_text;
    qsizetype m_pos = 0;
    QList<QByteArray> m_words;
    QByteArray m_comment;
    QByteArray m_angle;
    bool m_hasAngle = false;
    QList<MailAddress> m_result;
};

} // namespace

QList<MailAddress> AddressList::parse(const QByteArray& raw) {
    const QByteArray text = EncodedWords::unfold(raw);
    return Reader(text).read();
}

} // namespace mail::mime
