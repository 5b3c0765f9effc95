/*
 * Turns CSS text into a flat list of tokens in one forward pass. tokenize() first folds line
 * breaks and NUL if the text holds any that need it, then a Reader walks the result with a single
 * position that its reading methods move on. next() picks the kind of token by looking a few
 * characters ahead, and the helpers it calls take just what belongs to that token. There is no
 * error result: malformed input comes out as badString, badUrl or delim tokens, and a string,
 * address or comment left open is closed by the end of the text.
 */
#include "message_view/css_tokenizer.h"

namespace brindle {

namespace {

using Type = CssToken::Type;
constexpr auto kIsDigit = CssToken::isDigit;
constexpr auto kIsIdentStart = CssToken::isIdentStart;
constexpr auto kIsIdentChar = CssToken::isIdentChar;

// peek() gives this past the end, so looking ahead needs no bounds check. CssToken::isIdentStart()
// leaves it out although it lies above 0x80, so the end of the text never starts or continues a
// name.
constexpr char16_t kEnd = 0xFFFF; // past the text; no CSS character
constexpr char16_t kReplacement = 0xFFFD;

bool isHex(char16_t c) {
    return kIsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// One character is enough here, because preprocessed() has already turned CR, CR LF and form feed
// into it.
bool isNewline(char16_t c) {
    return c == u'\n';
}

bool isWhitespace(char16_t c) {
    return c == u'\n' || c == u'\t' || c == u' ';
}

// Tab and newline are left out because url() treats them as whitespace, form feed and CR because
// they are folded before reading.
bool isNonPrintable(char16_t c) {
    return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
}

// Line breaks as one newline and NUL as the replacement character, as CSS reads them.
QString preprocessed(QStringView css) {
    QString text;
    text.reserve(css.size());
    for (qsizetype i = 0; i < css.size(); ++i) {
        const char16_t c = css[i].unicode();
        if (c == u'\r') {
            text += u'\n';
            // CR LF counts as one break: "a\r\nb" becomes "a\nb", and so does "a\rb".
            if (i + 1 < css.size() && css[i + 1] == u'\n')
                ++i;
        } else if (c == u'\f') {
            text += u'\n';
        } else if (c == 0) {
            text += QChar(kReplacement);
        } else {
            text += QChar(c);
        }
    }
    return text;
}

// Holds a view and a position, so the text must stay alive until all() returns. The reading
// methods start at m_at and leave it on the first character they did not take.
class Reader {
public:
    explicit Reader(QStringView text)
        : m_text(text) {}

    std::vector<CssToken> all() {
        std::vector<CssToken> tokens;
        for (;;) {
            skipComments();
            if (peek() == kEnd)
                return tokens;
            tokens.push_back(next());
        }
    }

private:
    char16_t peek(qsizetype ahead = 0) const {
        const qsizetype at = m_at + ahead;
        return at < m_text.size() ? m_text[at].unicode() : kEnd;
    }

    // A backslash before a line break or the end of the text escapes nothing; string() handles
    // those two cases itself.
    static bool validEscape(char16_t first, char16_t second) {
        return first == u'\\' && !isNewline(second) && second != kEnd;
    }

    // Only looks, takes nothing. A leading '-' needs more after it: "-a", "--" and "-\61" start a
    // name, "-1" and "-." do not.
    static bool startsIdent(char16_t first, char16_t second, char16_t third) {
        if (first == u'-')
            return kIsIdentStart(second) || second == u'-' || validEscape(second, third);
        if (kIsIdentStart(first))
            return true;
        return validEscape(first, second);
    }

    // The third character matters only for a sign and a point together: "+.5" starts a number,
    // "+.a" does not.
    static bool startsNumber(char16_t first, char16_t second, char16_t third) {
        if (first == u'+' || first == u'-')
            return kIsDigit(second) || (second == u'.' && kIsDigit(third));
        if (first == u'.')
            return kIsDigit(second);
        return kIsDigit(first);
    }

    void skipComments() {
        while (peek() == u'/' && peek(1) == u'*') {
            const qsizetype end = m_text.indexOf(u"*/", m_at + 2);
            m_at = end < 0 ? m_text.size() : end + 2;
        }
    }

    static CssToken simple(Type type) {
        CssToken token;
        token.type = type;
        return token;
    }

    static CssToken delim(char16_t c) {
        CssToken token;
        token.type = Type::delim;
        token.value = QChar(c);
        return token;
    }

    // Needs a character at m_at that starts no comment. Each path takes at least one character,
    // which is what lets the loop in all() end.
    CssToken next() {
        const char16_t c = peek();
        if (isWhitespace(c)) {
            while (isWhitespace(peek()))
                ++m_at;
            return simple(Type::whitespace);
        }
        if (c == u'"' || c == u'\'') {
            ++m_at;
            return string(c);
        }
        if (c == u'#') {
            if (kIsIdentChar(peek(1)) || validEscape(peek(1), peek(2))) {
                ++m_at;
                CssToken token;
                token.type = Type::hash;
                // Must be asked before identSequence() moves on, since it depends on the text as
                // written: "#1a" gives false, but "#\31 a" gives true, although both have the
                // value "1a".
                token.idHash = startsIdent(peek(), peek(1), peek(2));
                token.value = identSequence();
                return token;
            }
            ++m_at;
            return delim(c);
        }
        if (c == u'+' || c == u'.') {
            if (startsNumber(c, peek(1), peek(2)))
                return numeric();
            ++m_at;
            return delim(c);
        }
        // The order of the tests matters. startsIdent() also accepts "--", so "-->" has to be
        // tested first, or it would be read as the name "--" and a '>'.
        if (c == u'-') {
            if (startsNumber(c, peek(1), peek(2)))
                return numeric();
            if (peek(1) == u'-' && peek(2) == u'>') {
                m_at += 3;
                return simple(Type::cdc);
            }
            if (startsIdent(c, peek(1), peek(2)))
                return identLike();
            ++m_at;
            return delim(c);
        }
        if (c == u'<' && peek(1) == u'!' && peek(2) == u'-' && peek(3) == u'-') {
            m_at += 4;
            return simple(Type::cdo);
        }
        if (c == u'@') {
            ++m_at;
            // The '@' is already taken here. In "@5" no name follows, so '@' becomes a delimiter
            // and the 5 is read as the next token.
            if (startsIdent(peek(), peek(1), peek(2))) {
                CssToken token;
                token.type = Type::atKeyword;
                token.value = identSequence();
                return token;
            }
            return delim(c);
        }
        if (c == u'\\') {
            if (validEscape(c, peek(1)))
                return identLike();
            ++m_at;
            return delim(c);
        }
        if (kIsDigit(c))
            return numeric();
        if (kIsIdentStart(c))
            return identLike();
        ++m_at;
        switch (c) {
        case u'(':
            return simple(Type::openParen);
        case u')':
            return simple(Type::closeParen);
        case u'[':
            return simple(Type::openSquare);
        case u']':
            return simple(Type::closeSquare);
        case u'{':
            return simple(Type::openCurly);
        case u'}':
            return simple(Type::closeCurly);
        case u',':
            return simple(Type::comma);
        case u':':
            return simple(Type::colon);
        case u';':
            return simple(Type::semicolon);
        default:
            return delim(c);
        }
    }

    // After a backslash that starts a valid escape.
    void escapedInto(QString& out) {
        const char16_t c = peek();
        if (c == kEnd) {
            out += QChar(kReplacement);
            return;
        }
        // Takes one UTF-16 unit. The second half of a surrogate pair is left for the caller, which
        // reads it as a plain character.
        if (!isHex(c)) {
            out += QChar(c);
            ++m_at;
            return;
        }
        char32_t code = 0;
        // Six digits at most, so the code fits in 24 bits and a seventh digit is plain text:
        // "\0000411" is 'A' followed by '1'. For "\3C" the code goes from 3 to 3 * 16 + 12 = 60,
        // which is '<'.
        for (int digits = 0; digits < 6 && isHex(peek()); ++digits) {
            const char16_t digit = peek();
            code = code * 16 + (kIsDigit(digit) ? digit - u'0' : (digit | 0x20) - u'a' + 10);
            ++m_at;
        }
        // One whitespace character after the digits belongs to the escape, so that a hex digit can
        // follow it as text; a second one is left to the caller.
        if (isWhitespace(peek()))
            ++m_at;
        // Zero, surrogates and codes past the Unicode range name no character, so they are
        // replaced before the conversion.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = kReplacement;
        out += QString::fromUcs4(&code, 1);
    }

    // Appends the run of characters from `m_at` that pass `plain`, in one piece.
    template <typename Plain>
    void plainRunInto(QString& out, Plain plain) {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && plain(m_text[m_at].unicode()))
            ++m_at;
        out += m_text.mid(start, m_at - start);
    }

    // Takes plain runs and escapes in turn until neither follows. The result is empty if no name
    // is there, so callers check first.
    QString identSequence() {
        QString name;
        for (;;) {
            plainRunInto(name, kIsIdentChar);
            const char16_t c = peek();
            if (validEscape(c, peek(1))) {
                ++m_at;
                escapedInto(name);
            } else {
                return name;
            }
        }
    }

    // Called with the opening quote already taken; `ending` is that quote, and the other kind of
    // quote is plain text.
    CssToken string(char16_t ending) {
        CssToken token;
        token.type = Type::string;
        for (;;) {
            plainRunInto(token.value, [ending](char16_t c) {
                return c != ending && c != u'\\' && !isNewline(c);
            });
            const char16_t c = peek();
            if (c == kEnd)
                return token; // left open at the end: still a string
            if (c == ending) {
                ++m_at;
                return token;
            }
            // The line break is left unread, so it becomes the next whitespace token and reading
            // goes on from there.
            if (isNewline(c)) {
                token.type = Type::badString;
                return token;
            }
            ++m_at;
            if (c != u'\\') {
                token.value += QChar(c);
            } else if (peek() == kEnd) {
                // nothing
            } else if (isNewline(peek())) {
                // An escaped line break continues the string on the next line, and neither the
                // backslash nor the break is kept.
                ++m_at;
            } else {
                escapedInto(token.value);
            }
        }
    }

    // The caller has checked startsNumber(), so there is at least one digit, perhaps only after
    // the point, as in ".5".
    CssToken numeric() {
        CssToken token;
        const qsizetype start = m_at;
        token.integer = true;
        if (peek() == u'+' || peek() == u'-')
            ++m_at;
        while (kIsDigit(peek()))
            ++m_at;
        // A point needs a digit after it: "1.a" gives the number 1, and the point is left for the
        // next token.
        if (peek() == u'.' && kIsDigit(peek(1))) {
            token.integer = false;
            m_at += 2;
            while (kIsDigit(peek()))
                ++m_at;
        }
        const char16_t e = peek();
        // An 'e' belongs to the number only if digits follow, with or without a sign. "1e3px" is
        // 1000 with the unit "px", while "1em" is 1 with the unit "em".
        if ((e == u'e' || e == u'E') &&
            (kIsDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && kIsDigit(peek(2))))) {
            token.integer = false;
            m_at += 2;
            while (kIsDigit(peek()))
                ++m_at;
        }
        // The text is kept beside the double so that CssWriter can put out the number exactly as
        // it was written.
        token.number = m_text.mid(start, m_at - start).toString();
        token.numeric = token.number.toDouble();
        if (startsIdent(peek(), peek(1), peek(2))) {
            token.type = Type::dimension;
            token.value = identSequence();
        } else if (peek() == u'%') {
            ++m_at;
            token.type = Type::percentage;
        } else {
            token.type = Type::number;
        }
        return token;
    }

    CssToken identLike() {
        CssToken token;
        token.value = identSequence();
        if (peek() != u'(') {
            token.type = Type::ident;
            return token;
        }
        ++m_at;
        token.type = Type::function;
        // Compared with escapes undone, so "\75rl(" is taken for an address as well.
        if (token.value.compare(QLatin1String("url"), Qt::CaseInsensitive) != 0)
            return token;
        // Stops with one whitespace character left. Before a quote it becomes a token of its own,
        // so the function is followed by whitespace and then the string; otherwise url() skips it.
        while (isWhitespace(peek()) && isWhitespace(peek(1)))
            ++m_at;
        const char16_t c = isWhitespace(peek()) ? peek(1) : peek();
        if (c == u'"' || c == u'\'')
            return token; // url("...") is a function holding a string
        return url();
    }

    // Called past the "url(". Whitespace may stand only around the address: "url( a )" holds "a",
    // while "url(a b)" is a badUrl.
    CssToken url() {
        CssToken token;
        token.type = Type::url;
        while (isWhitespace(peek()))
            ++m_at;
        for (;;) {
            const char16_t c = peek();
            if (c == kEnd)
                return token; // left open at the end: still an address
            ++m_at;
            if (c == u')')
                return token;
            if (isWhitespace(c)) {
                while (isWhitespace(peek()))
                    ++m_at;
                if (peek() == u')' || peek() == kEnd) {
                    if (peek() == u')')
                        ++m_at;
                    return token;
                }
                return badUrl();
            }
            if (c == u'"' || c == u'\'' || c == u'(' || isNonPrintable(c))
                return badUrl();
            if (c == u'\\') {
                // The backslash is already taken, so peek() is the character it would escape.
                if (!validEscape(c, peek()))
                    return badUrl();
                escapedInto(token.value);
                continue;
            }
            token.value += QChar(c);
        }
    }

    // Skips the rest of a malformed address up to its ')', so that none of it is read as tokens.
    // The text itself is not kept.
    CssToken badUrl() {
        for (;;) {
            const char16_t c = peek();
            if (c == kEnd)
                break;
            ++m_at;
            if (c == u')')
                break;
            // An escaped ')' does not end the address: "url(a b\)c)" runs to the last one.
            if (validEscape(c, peek()))
                ++m_at;
        }
        return simple(Type::badUrl);
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

std::vector<CssToken> CssTokenizer::tokenize(QStringView css) {
    // Text without these characters is read in place, which saves a copy.
    const bool clean = !css.contains(u'\r') && !css.contains(u'\f') && !css.contains(QChar(0));
    if (clean)
        return Reader(css).all();
    // Has to outlive the Reader, which only views it. The tokens hold strings of their own and can
    // be returned.
    const QString text = preprocessed(css);
    return Reader(text).all();
}

// Escapes what an identifier cannot hold as it is (CSSOM's rules), and '<' always.

} // namespace brindle
