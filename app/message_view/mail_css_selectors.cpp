/*
 * Writes a rule's selector or an @media condition anew, token by token, and refuses the whole of
 * it at the first token that is not listed. Ids and classes get their moved names on the way, in
 * #id and .class as well as in attribute selectors. When a writer returns false, the tokens before
 * the refused one are already in `out`, so the caller has to discard them.
 */
#include "message_view/mail_css_selectors.h"

#include "message_view/css_property_table.h"
#include "message_view/mail_html_names.h"

namespace brindle {

namespace {

using Type = CssToken::Type;

// An id or class named in a selector, moved as the markup's are.
CssToken renamed(const CssToken& token) {
    CssToken moved = token;
    moved.value = MailHtmlNames::prefixed(token.value);
    return moved;
}

} // namespace

// Both arguments are held by reference and must outlive this object; the ranges given to the
// writers are indexes into this same token list.
MailCssSelectors::MailCssSelectors(const std::vector<CssToken>& tokens, const CssParser& parser)
    : m_tokens(tokens)
    , m_parser(parser) {}

bool MailCssSelectors::writeSelector(CssWriter& out, CssParser::Range prelude) const {
    const CssParser::Range range = m_parser.trimmed(prelude);
    if (range.begin >= range.end)
        return false;
    out.startRun();
    int functions = 0;
    for (size_t i = range.begin; i < range.end; ++i) {
        const CssToken& token = m_tokens[i];
        switch (token.type) {
        case Type::ident:
        case Type::colon:
        case Type::comma:
        case Type::whitespace:
        // Numbers and dimensions stand in arguments such as 2n+1, which is the dimension 2n
        // followed by the number +1.
        case Type::number:
        case Type::dimension:
            out.put(token);
            break;
        case Type::hash:
            // "#1a" is a hash token but no id selector, since an unescaped id cannot start with a
            // digit.
            if (!token.idHash)
                return false;
            out.put(renamed(token));
            break;
        case Type::delim:
            // The name is taken together with its dot and `i` moves past it; left to the next
            // turn, it would be written as an element name, unmoved.
            if (token.isDelim(u'.') && i + 1 < range.end && m_tokens[i + 1].is(Type::ident)) {
                out.put(token);
                out.put(renamed(m_tokens[++i]));
            } else if (token.value.size() == 1 && QStringView(u"*>+~").contains(token.value)) {
                out.put(token);
            } else {
                return false;
            }
            break;
        case Type::function:
            if (!CssPropertyTable::isSelectorFunction(token.value))
                return false;
            out.put(token);
            ++functions;
            break;
        case Type::closeParen:
            // A function token brings its own "(", so a ")" is good only while a function is open.
            if (functions-- == 0)
                return false;
            out.put(token);
            break;
        case Type::openSquare:
            i = writeAttributeSelector(out, i, range.end);
            if (i == range.end)
                return false;
            break;
        default:
            return false;
        }
    }
    // CSS closes open functions at the end of the input. Writing the ")" out, ":not(.a" as
    // ":not(.a)", keeps them from swallowing what follows.
    for (; functions > 0; --functions)
        out.append(u')');
    return true;
}

// "[name]", "[name op value]" or "[name op value flag]"; gives the index of its ']', or
// `end` when it is none of these. Values compared with ids and classes move as the
// names do.
size_t MailCssSelectors::writeAttributeSelector(CssWriter& out, size_t open, size_t end) const {
    std::vector<const CssToken*> parts;
    size_t close = open + 1;
    for (; close < end && !m_tokens[close].is(Type::closeSquare); ++close) {
        if (!m_tokens[close].is(Type::whitespace))
            parts.push_back(&m_tokens[close]);
    }
    if (close >= end || parts.empty() || !parts[0]->is(Type::ident))
        return end;
    QString op;
    size_t at = 1;
    // Operators arrive as single characters. "[class~=a i]" gives the parts class, ~, =, a, i, so
    // `at` ends at 3 and `rest` is 2: a value and a flag.
    while (at < parts.size() && parts[at]->is(Type::delim) &&
           QStringView(u"~|^$*=").contains(parts[at]->value))
        op += parts[at++]->value;
    const size_t rest = parts.size() - at;
    const bool knownOp =
        op == u"=" || op == u"~=" || op == u"|=" || op == u"^=" || op == u"$=" || op == u"*=";
    if (op.isEmpty() ? rest != 0 : !knownOp || rest < 1 || rest > 2)
        return end;
    if (rest > 0 && !parts[at]->is(Type::ident) && !parts[at]->is(Type::string))
        return end;
    if (rest == 2 && !parts[at + 1]->is(Type::ident))
        return end;
    const QString attribute = parts[0]->value.toLower();
    QString& text = out.text();
    out.append(u'[');
    CssWriter::write(text, *parts[0]);
    if (rest > 0) {
        text += op;
        CssToken value;
        value.type = Type::string;
        value.value = parts[at]->value;
        // `=` on a class compares the whole attribute, so "a b" is moved name by name, as the
        // markup's list is. `$=` and `*=` compare an end or any part of the value and keep the
        // mail's text.
        if ((attribute == u"class" || attribute == u"id") && op != u"$=" && op != u"*=")
            value.value = attribute == u"class" && op == u"="
                              ? MailHtmlNames::prefixedList(value.value)
                              : MailHtmlNames::prefixed(value.value);
        CssWriter::write(text, value);
        if (rest == 2) {
            text += u' ';
            CssWriter::write(text, *parts[at + 1]);
        }
    }
    out.append(u']');
    return close;
}

bool MailCssSelectors::writeMediaQuery(CssWriter& out, CssParser::Range prelude) const {
    const CssParser::Range range = m_parser.trimmed(prelude);
    if (range.begin < range.end)
        out.append(u' ');
    int depth = 0;
    for (size_t i = range.begin; i < range.end; ++i) {
        const CssToken& token = m_tokens[i];
        switch (token.type) {
        case Type::openParen:
            ++depth;
            out.put(token);
            break;
        case Type::closeParen:
            if (depth-- == 0)
                return false;
            out.put(token);
            break;
        case Type::ident:
        case Type::number:
        case Type::dimension:
        case Type::colon:
        case Type::comma:
        case Type::whitespace:
            out.put(token);
            break;
        case Type::delim:
            // '/' serves ratios such as 16/9, and ">=" comes as two delimiters.
            if (!token.isDelim(u'/') && !token.isDelim(u'>') && !token.isDelim(u'='))
                return false;
            out.put(token);
            break;
        default:
            return false;
        }
    }
    // Unlike a selector's functions, a parenthesis left open is not closed here but refuses the
    // query. An empty query passes with nothing written.
    return depth == 0;
}

} // namespace brindle
