/*
 * Finds structure in a flat token list by walking positions and returning index ranges, without
 * copying tokens. blockEnd() matches brackets with a stack, componentEnd() uses it to step over a
 * whole block or function, and findTopLevel() repeats that step until it meets a stop token.
 * rules() and declarations() are built on these, so a semicolon or brace nested inside brackets
 * doesn't split anything. The parser holds a reference to the token vector, which must outlive it
 * and stay unchanged while ranges are in use.
 */
#include "message_view/css_parser.h"

namespace brindle {

namespace {

using Type = CssToken::Type;

// The token that closes a block or function opened by `open`, if it opens one.
bool closerOf(const CssToken& open, Type& closer) {
    // `closer` is written only when the result is true. A function token already includes its
    // opening parenthesis, so it closes like a plain one.
    switch (open.type) {
    case Type::openCurly:
        closer = Type::closeCurly;
        return true;
    case Type::openSquare:
        closer = Type::closeSquare;
        return true;
    case Type::openParen:
    case Type::function:
        closer = Type::closeParen;
        return true;
    default:
        return false;
    }
}

} // namespace

// Only the closer of the innermost open block ends it; other closers are plain tokens.
size_t CssParser::blockEnd(size_t open, size_t end, bool* closed) const {
    if (closed)
        *closed = false;
    // Closers still awaited, innermost last. The token at `open` is expected to be an opener; for
    // any other token the stack would start with a closing parenthesis.
    std::vector<Type> closers;
    Type closer = Type::closeParen;
    closerOf(m_tokens[open], closer);
    closers.push_back(closer);
    for (size_t i = open + 1; i < end; ++i) {
        const CssToken& token = m_tokens[i];
        // In `{ ( } ) }` the first brace is passed over because the parenthesis is still open, and
        // the last brace ends the block.
        if (token.type == closers.back()) {
            closers.pop_back();
            if (closers.empty()) {
                if (closed)
                    *closed = true;
                return i + 1;
            }
        } else if (closerOf(token, closer)) {
            closers.push_back(closer);
        }
    }
    // Still open at the limit: the block takes everything up to `end`, and `closed` stays false.
    return end;
}

// The result is at least `at` + 1, which keeps loops built on it moving forward. `at` must be a
// valid token index.
size_t CssParser::componentEnd(size_t at, size_t end) const {
    Type closer = Type::closeParen;
    return closerOf(m_tokens[at], closer) ? blockEnd(at, end) : at + 1;
}

size_t CssParser::findTopLevel(size_t from, size_t end, Type stop, Type alsoStop) const {
    size_t i = from;
    // For `f(a;b);` the whole function is one step, so the search stops at the last semicolon and
    // not at the inner one. Callers with a single stop type pass it twice.
    while (i < end && m_tokens[i].type != stop && m_tokens[i].type != alsoStop)
        i = componentEnd(i, end);
    return i;
}

// A range of blanks only collapses to an empty one, with begin equal to end.
CssParser::Range CssParser::trimmed(Range range) const {
    while (range.begin < range.end && m_tokens[range.begin].is(Type::whitespace))
        ++range.begin;
    while (range.end > range.begin && m_tokens[range.end - 1].is(Type::whitespace))
        --range.end;
    return range;
}

std::vector<CssParser::Rule> CssParser::rules(Range range, bool topLevel) const {
    std::vector<Rule> found;
    size_t i = range.begin;
    while (i < range.end) {
        const CssToken& token = m_tokens[i];
        // The `<!--` and `-->` tokens are skipped only at the top level; inside a block they
        // become part of the next rule's prelude.
        if (token.is(Type::whitespace) ||
            (topLevel && (token.is(Type::cdo) || token.is(Type::cdc)))) {
            ++i;
            continue;
        }
        Rule rule;
        rule.atRule = token.is(Type::atKeyword);
        if (rule.atRule) {
            rule.atName = token.value;
            ++i;
        }
        // A semicolon ends only an at-rule. In `a;b{}` it stays in the prelude, which makes one
        // qualified rule out of `a;b`.
        const size_t stop = rule.atRule
                                ? findTopLevel(i, range.end, Type::openCurly, Type::semicolon)
                                : findTopLevel(i, range.end, Type::openCurly, Type::openCurly);
        rule.prelude = {i, stop};
        if (stop >= range.end) {
            // An at-rule may end with the text; a qualified rule without a block is no rule.
            if (rule.atRule)
                found.push_back(rule);
            break;
        }
        if (m_tokens[stop].is(Type::semicolon)) {
            found.push_back(rule);
            i = stop + 1;
            continue;
        }
        bool closed = false;
        const size_t close = blockEnd(stop, range.end, &closed);
        rule.hasBlock = true;
        // `close` is one past the brace when there is one, so the brace must be taken off. `a{b}`
        // gives stop 1, close 4 and block {2, 3}; the unclosed `a{b` gives close 3 and the same
        // block.
        rule.block = {stop + 1, closed ? close - 1 : close};
        found.push_back(rule);
        i = close;
    }
    return found;
}

std::vector<CssParser::Declaration> CssParser::declarations(Range range) const {
    std::vector<Declaration> found;
    size_t i = range.begin;
    while (i < range.end) {
        const CssToken& token = m_tokens[i];
        if (token.is(Type::whitespace) || token.is(Type::semicolon)) {
            ++i;
            continue;
        }
        if (token.is(Type::atKeyword)) {
            // An at-rule among declarations ends at its block or semicolon.
            const size_t stop = findTopLevel(i + 1, range.end, Type::openCurly, Type::semicolon);
            // When neither a block nor a semicolon follows, stop + 1 lies past the range and the
            // loop ends.
            i = stop < range.end && m_tokens[stop].is(Type::openCurly) ? blockEnd(stop, range.end)
                                                                       : stop + 1;
            continue;
        }
        const size_t stop = findTopLevel(i, range.end, Type::semicolon, Type::semicolon);
        // Anything that doesn't start with a name and a colon is dropped up to the next top-level
        // semicolon. In `a{x:y} b:c;` this takes `b:c` with it.
        if (token.is(Type::ident)) {
            size_t at = i + 1;
            while (at < stop && m_tokens[at].is(Type::whitespace))
                ++at;
            if (at < stop && m_tokens[at].is(Type::colon)) {
                Declaration declaration;
                declaration.name = token.value;
                // For `color: red ! important` the tokens are 0 to 7, and the trimmed value starts
                // as {3, 8}. Taking off the word leaves {3, 6}, and taking off the `!` leaves {3,
                // 4}, just `red`. The value may also be empty, as in `color:;`, and the
                // declaration is still reported.
                Range value = trimmed({at + 1, stop});
                // "!important" at the end, blanks allowed between.
                if (value.end > value.begin &&
                    m_tokens[value.end - 1].isNamed(Type::ident, QLatin1StringView("important"))) {
                    const Range before = trimmed({value.begin, value.end - 1});
                    if (before.end > before.begin && m_tokens[before.end - 1].isDelim(u'!')) {
                        declaration.important = true;
                        value = trimmed({before.begin, before.end - 1});
                    }
                }
                declaration.value = value;
                found.push_back(declaration);
            }
        }
        i = stop + 1;
    }
    return found;
}

} // namespace brindle
