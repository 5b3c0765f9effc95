/*
 * Turns tokens back into CSS text, added to the end of the caller's string. put() compares each
 * token with the one before, adds an empty comment if needsSeparator() finds that the two would
 * merge, and passes it to write(), which escapes names and texts by the token's type. The only
 * state is that last token, which append() and startRun() forget. write() neither checks nor
 * records a neighbour, so whoever calls it directly has to keep tokens apart.
 */
#include "message_view/css_writer.h"

namespace brindle {

namespace {

using Type = CssToken::Type;

constexpr char16_t kReplacement = 0xFFFD;

bool isUrlLike(const CssToken& token) {
    return token.is(Type::url) || token.is(Type::badUrl);
}

// Tokens whose text can begin with a letter, a digit or '-', and so could be read as more of a
// name written just before.
bool startsWordLike(const CssToken& token) {
    return token.is(Type::ident) || token.is(Type::function) || isUrlLike(token) ||
           token.isDelim(u'-') || token.is(Type::number) || token.is(Type::percentage) ||
           token.is(Type::dimension);
}

// The space ends the escape and is read as part of it. Without it, '<' followed by "a" would come
// out as "\3ca" and be read as one code.
void writeHex(QString& out, char32_t code) {
    out += u'\\';
    out += QString::number(code, 16);
    out += u' ';
}

} // namespace

// Keeps a reference, so the string must outlive the writer.
CssWriter::CssWriter(QString& out)
    : m_out(out) {}

void CssWriter::put(const CssToken& token) {
    // A comment separates without adding a token; a space would be read back as whitespace, which
    // has a meaning in selectors.
    if (m_last && needsSeparator(*m_last, token))
        m_out += QLatin1String("/**/");
    write(m_out, token);
    m_last = token;
}

void CssWriter::append(QStringView text) {
    m_out += text;
    m_last.reset();
}

void CssWriter::writeIdentifier(QString& out, QStringView name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // A name cannot start with a digit, nor with '-' and a digit: "1a" becomes "\31 a" and
        // "-1" becomes "-\31 ".
        const bool leadingDigit = CssToken::isDigit(c) && (i == 0 || (i == 1 && name[0] == u'-'));
        if (c == 0) {
            out += QChar(kReplacement);
        } else if ((c >= 0x01 && c <= 0x1F) || c == 0x7F || leadingDigit || c == u'<') {
            writeHex(out, c);
        } else if (i == 0 && c == u'-' && name.size() == 1) {
            // A '-' alone would be read back as a delimiter.
            out += QLatin1String("\\-");
        } else if (c >= 0x80 || c == u'-' || c == u'_' || CssToken::isDigit(c) ||
                   CssToken::isLetter(c)) {
            out += QChar(c);
        } else {
            // Letters and digits are handled above, so no hex digit gets here and a backslash
            // before the character itself is enough: "a.b" becomes "a\.b".
            out += u'\\';
            out += QChar(c);
        }
    }
}

void CssWriter::writeString(QString& out, QStringView text) {
    out += u'"';
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == 0) {
            out += QChar(kReplacement);
        } else if ((c >= 0x01 && c <= 0x1F) || c == 0x7F || c == u'<') {
            // A raw line break would make this a bad string, so it goes out as "\a ".
            writeHex(out, c);
        } else {
            // The text always stands in double quotes, so a single quote needs no escape.
            if (c == u'"' || c == u'\\')
                out += u'\\';
            out += ch;
        }
    }
    out += u'"';
}

void CssWriter::write(QString& out, const CssToken& token) {
    switch (token.type) {
    case Type::ident:
        writeIdentifier(out, token.value);
        return;
    case Type::function:
        writeIdentifier(out, token.value);
        out += u'(';
        return;
    case Type::atKeyword:
        out += u'@';
        writeIdentifier(out, token.value);
        return;
    case Type::hash:
        out += u'#';
        if (token.idHash) {
            writeIdentifier(out, token.value);
            return;
        }
        // The value is written without the escape for a leading digit: "#1a" written as "#\31 a"
        // would be read back with idHash set.
        for (const QChar c : token.value) {
            if (CssToken::isIdentChar(c.unicode()))
                out += c;
            else
                writeHex(out, c.unicode());
        }
        return;
    case Type::string:
        writeString(out, token.value);
        return;
    case Type::url:
        out += QLatin1String("url(");
        // Quoted, so that spaces and parentheses in the address can stand as they are.
        writeString(out, token.value);
        out += u')';
        return;
    case Type::delim:
        if (token.value == u"<")
            writeHex(out, u'<');
        else
            out += token.value;
        return;
    case Type::number:
        out += token.number;
        return;
    case Type::percentage:
        out += token.number;
        out += u'%';
        return;
    case Type::dimension:
        out += token.number;
        // A unit such as "e3" would read as part of the number.
        if (!token.value.isEmpty() && (token.value[0] == u'e' || token.value[0] == u'E')) {
            // "2em" goes out as "2\65 m", read back as 2 with the unit "em".
            writeHex(out, token.value[0].unicode());
            writeIdentifier(out, QStringView(token.value).mid(1));
        } else {
            writeIdentifier(out, token.value);
        }
        return;
    case Type::whitespace:
        // One space stands for the whole run of whitespace that the token was read from.
        out += u' ';
        return;
    case Type::colon:
        out += u':';
        return;
    case Type::semicolon:
        out += u';';
        return;
    case Type::comma:
        out += u',';
        return;
    case Type::openSquare:
        out += u'[';
        return;
    case Type::closeSquare:
        out += u']';
        return;
    case Type::openParen:
        out += u'(';
        return;
    case Type::closeParen:
        out += u')';
        return;
    case Type::openCurly:
        out += u'{';
        return;
    case Type::closeCurly:
        out += u'}';
        return;
    case Type::badString:
    case Type::badUrl:
    case Type::cdo:
    case Type::cdc:
        return; // never written: what holds them is dropped
    }
}

// The pairs of CSS Syntax's serialization table.
bool CssWriter::needsSeparator(const CssToken& before, const CssToken& after) {
    switch (before.type) {
    case Type::ident:
        // An opening parenthesis right after a name would turn it into a function.
        return startsWordLike(after) || after.is(Type::cdc) || after.is(Type::openParen);
    case Type::atKeyword:
    case Type::hash:
    case Type::dimension:
        return startsWordLike(after) || after.is(Type::cdc);
    case Type::number:
        // A name or '%' right after the digits would become a unit or a percentage, and more
        // digits would lengthen the number: 1 and 2 would be read as 12.
        return after.is(Type::ident) || after.is(Type::function) || isUrlLike(after) ||
               after.is(Type::number) || after.is(Type::percentage) || after.is(Type::dimension) ||
               after.isDelim(u'%');
    case Type::delim:
        // '#' and a name would become a hash, '-' and 5 the number -5.
        if (before.isDelim(u'#') || before.isDelim(u'-'))
            return startsWordLike(after);
        // Numbers are not in this list, because "@5" is still read as two tokens.
        if (before.isDelim(u'@'))
            return after.is(Type::ident) || after.is(Type::function) || isUrlLike(after) ||
                   after.isDelim(u'-');
        // '.' and 5 would be read as .5, '+' and 5 as the signed number +5.
        if (before.isDelim(u'.') || before.isDelim(u'+'))
            return after.is(Type::number) || after.is(Type::percentage) ||
                   after.is(Type::dimension);
        // Together the two would open a comment and swallow what follows.
        if (before.isDelim(u'/'))
            return after.isDelim(u'*');
        return false;
    default:
        return false;
    }
}

} // namespace brindle
