/*
 * Rewrites CSS from mail, building the output anew from tokens that pass the checks instead of
 * copying the input. Each entry point makes a Filter for one call, which tokenizes the text, lets
 * CssParser split it into rules and declarations, and writes those it accepts. Writers append to
 * the output while they check and return false on refusal; their caller must then cut the text
 * back or discard it.
 */
#include "message_view/mail_css_filter.h"

#include <algorithm>
#include <vector>

#include "message_view/css_parser.h"
#include "message_view/css_property_table.h"
#include "message_view/css_tokenizer.h"
#include "message_view/css_writer.h"
#include "message_view/mail_css_selectors.h"
#include "message_view/mail_url_policy.h"

namespace brindle {

namespace {

using Type = CssToken::Type;
using Range = CssParser::Range;
using Kind = CssPropertyTable::Kind;

class Filter {
public:
    Filter(QStringView css, const MailCssFilter::UrlResolver& resolve)
        : m_tokens(CssTokenizer::tokenize(css))
        , m_parser(m_tokens)
        , m_selectors(m_tokens, m_parser)
        , m_resolve(resolve) {}

    Range all() const { return m_parser.all(); }

    QString declarations(Range range) {
        QString text;
        CssWriter out(text);
        for (const CssParser::Declaration& declaration : m_parser.declarations(range)) {
            // Taken before the separator, so a refused declaration takes its ';' with it: after
            // "color:red" the text returns to 9 characters.
            const qsizetype mark = text.size();
            if (!text.isEmpty())
                out.append(u';');
            if (!writeDeclaration(out, declaration))
                text.truncate(mark);
        }
        return text;
    }

    // Nested rules only inside @media, one level deep.
    QString rules(Range range, bool topLevel) {
        QString text;
        CssWriter out(text);
        for (const CssParser::Rule& rule : m_parser.rules(range, topLevel)) {
            const qsizetype mark = text.size();
            bool kept = false;
            if (!rule.atRule) {
                // The selector is already written when the block is judged; the truncation below
                // removes it if nothing in the block is kept.
                kept = m_selectors.writeSelector(out, rule.prelude) &&
                       writeBlock(out, rule.block, false);
            } else if (topLevel && rule.hasBlock &&
                       rule.atName.compare(QLatin1String("media"), Qt::CaseInsensitive) == 0) {
                out.append(u"@media");
                kept = m_selectors.writeMediaQuery(out, rule.prelude) &&
                       writeBlock(out, rule.block, true);
            }
            if (!kept)
                text.truncate(mark);
        }
        return text;
    }

    // A whole text as one value of `property`.
    std::optional<QString> singleDeclaration(QStringView property) {
        // One of these tokens could end the declaration and begin something else, so the whole
        // value is refused. Inside a quoted string they belong to the string token and do not
        // count. An "!important" fails later, as '!' is not a delimiter that writeValue() accepts.
        for (const CssToken& token : m_tokens) {
            if (token.is(Type::semicolon) || token.is(Type::openCurly) ||
                token.is(Type::closeCurly))
                return std::nullopt;
        }
        CssParser::Declaration declaration;
        declaration.name = property.toString();
        declaration.value = m_parser.trimmed(m_parser.all());
        QString text;
        CssWriter out(text);
        if (!writeDeclaration(out, declaration))
            return std::nullopt;
        return text;
    }

private:
    bool writeBlock(CssWriter& out, Range block, bool ofRules) {
        // The recursion ends after one nested level: rules() called with false writes declaration
        // blocks and drops at-rules.
        const QString inner = ofRules ? rules(block, false) : declarations(block);
        if (inner.isEmpty())
            return false;
        out.append(u'{');
        out.append(inner);
        out.append(u'}');
        return true;
    }

    bool writeDeclaration(CssWriter& out, const CssParser::Declaration& declaration) {
        const Kind kind = CssPropertyTable::kindOf(declaration.name);
        if (kind == Kind::denied || declaration.value.begin >= declaration.value.end)
            return false;
        QString name;
        CssWriter::writeIdentifier(name, declaration.name.toLower());
        // The name goes out before the value is judged, so false can leave a half-written
        // declaration behind; declarations() truncates it and singleDeclaration() throws the text
        // away.
        out.append(name + u':');
        bool written = false;
        if (kind == Kind::position)
            written = writePosition(out, declaration.value);
        else if (kind == Kind::zIndex)
            written = writeZIndex(out, declaration.value);
        else
            written = writeValue(out, declaration.value, kind == Kind::image);
        if (written && declaration.important)
            out.append(u"!important");
        return written;
    }

    const CssToken* single(Range range) const {
        // Null for an empty range and for two or more tokens, so "fixed absolute" is refused as a
        // whole.
        return range.end == range.begin + 1 ? &m_tokens[range.begin] : nullptr;
    }

    bool writePosition(CssWriter& out, Range range) {
        const CssToken* token = single(range);
        if (!token || !token->is(Type::ident))
            return false;
        CssToken value = *token;
        // Lower case comes first, so that "FIXED" is caught by the comparison too.
        value.value = token->value.toLower();
        // A fixed layer over the window, links under every click, is a phishing aid.
        if (value.value == u"fixed" || value.value == u"sticky" || value.value == u"-webkit-sticky")
            value.value = QStringLiteral("static");
        out.put(value);
        return true;
    }

    bool writeZIndex(CssWriter& out, Range range) {
        const CssToken* token = single(range);
        if (token && token->is(Type::ident)) {
            out.put(*token);
            return true;
        }
        if (!token || !token->is(Type::number) || !token->integer)
            return false;
        // Clamped as a double before the cast, because converting a value outside int's range is
        // undefined behaviour. A fraction such as 1.5 does not get here, as it is not an integer
        // token.
        const double capped = std::clamp(token->numeric, double(-MailCssFilter::kMaxZIndex),
                                         double(MailCssFilter::kMaxZIndex));
        out.append(QString::number(int(capped)));
        return true;
    }

    // Works as an accept list: a token type without a case of its own drops the whole declaration,
    // not just the token. `open` tracks the blocks so that brackets in the output balance.
    bool writeValue(CssWriter& out, Range range, bool image) {
        struct Open {
            Type closer;
            bool imageSet;
        };
        std::vector<Open> open; // functions and brackets not closed yet
        for (size_t i = range.begin; i < range.end; ++i) {
            const CssToken& token = m_tokens[i];
            const bool inImageSet = !open.empty() && open.back().imageSet;
            switch (token.type) {
            case Type::ident:
            case Type::number:
            case Type::percentage:
            case Type::dimension:
            case Type::hash:
            case Type::comma:
            case Type::whitespace:
                out.put(token);
                break;
            case Type::string:
                // In image-set() a string is an address.
                if (inImageSet && !writeAddress(out, token.value, Type::string))
                    return false;
                if (!inImageSet)
                    out.put(token);
                break;
            case Type::delim:
                if (!QStringView(u"/+-*.%").contains(token.value))
                    return false;
                out.put(token);
                break;
            case Type::url:
                if (!image || !writeAddress(out, token.value, Type::url))
                    return false;
                break;
            case Type::function: {
                const QString name = CssPropertyTable::unprefixed(token.value);
                if (name == u"url") {
                    // url("...") is a function holding one string.
                    bool closed = false;
                    // With the function at index 4, a string at 5 and the parenthesis at 6,
                    // `after` is 7 and the inner range holds index 5 alone. If the text ends
                    // before the parenthesis, there is no closer to leave out.
                    const size_t after = m_parser.blockEnd(i, range.end, &closed);
                    const CssToken* address =
                        single(m_parser.trimmed({i + 1, closed ? after - 1 : after}));
                    // Addresses pass in image properties alone, and extra tokens beside the string
                    // make single() return null.
                    if (!image || !address || !address->is(Type::string) ||
                        !writeAddress(out, address->value, Type::url))
                        return false;
                    // The loop's own increment then moves on to the token after the block.
                    i = after - 1;
                    break;
                }
                const bool imageSet = name == u"image-set";
                // image-set() depends on the property, since its strings are addresses; other
                // functions must be accepted by the property table.
                if (imageSet ? !image : !CssPropertyTable::isValueFunction(name))
                    return false;
                out.put(token);
                open.push_back({Type::closeParen, imageSet});
                break;
            }
            case Type::openParen:
            case Type::openSquare:
                out.put(token);
                open.push_back(
                    {token.is(Type::openParen) ? Type::closeParen : Type::closeSquare, false});
                break;
            case Type::closeParen:
            case Type::closeSquare:
                // A closer of another block would be a plain token to the browser.
                if (open.empty() || open.back().closer != token.type)
                    return false;
                out.put(token);
                open.pop_back();
                break;
            default:
                return false;
            }
        }
        // Whatever the text left open is closed here, before the next declaration.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            out.append(it->closer == Type::closeParen ? u')' : u']');
        return true;
    }

    // An address in url() or image-set(), as the image policy judges it.
    bool writeAddress(CssWriter& out, const QString& address, Type as) {
        // The policy judges what the resolver returned, not the address in the mail; without a
        // resolver the address is judged as written.
        const std::optional<QString> safe =
            MailUrlPolicy::safeImageSource(m_resolve ? m_resolve(address) : address);
        if (!safe)
            return false;
        CssToken token;
        token.type = as;
        token.value = *safe;
        out.put(token);
        return true;
    }

    // Members are initialised in this order, and the parser and selectors are constructed from the
    // tokens, so m_tokens must stay first.
    std::vector<CssToken> m_tokens;
    CssParser m_parser;
    MailCssSelectors m_selectors;
    // A reference to the caller's resolver, so a Filter must not outlive the call it serves.
    const MailCssFilter::UrlResolver& m_resolve;
};

} // namespace

std::optional<QString> MailCssFilter::filterDeclarations(QStringView css,
                                                         const UrlResolver& resolve) {
    // Text past the limit is cut off before tokenizing, which bounds the work; a value cut in the
    // middle is judged like any other.
    Filter filter(css.left(kMaxDeclarationsLength), resolve);
    QString kept = filter.declarations(filter.all());
    // The empty optional tells the caller that nothing was kept; filterStyleSheet() returns an
    // empty string for that.
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

QString MailCssFilter::filterStyleSheet(QStringView css, const UrlResolver& resolve) {
    Filter filter(css.left(kMaxStyleSheetLength), resolve);
    return filter.rules(filter.all(), true);
}

std::optional<QString> MailCssFilter::filterDeclaration(QStringView property, QStringView value,
                                                        const UrlResolver& resolve) {
    return Filter(value.left(kMaxDeclarationsLength), resolve).singleDeclaration(property);
}

} // namespace brindle
