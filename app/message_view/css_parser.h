#pragma once

#include <vector>

#include <QString>

#include "message_view/css_token.h"

namespace brindle {

// The structure of tokenized CSS by the CSS Syntax rules: rules with their preludes and
// blocks, and the declarations of a block. Everything refers to token positions.
class CssParser {
public:
    struct Range {
        size_t begin = 0;
        size_t end = 0; // past the last token
    };
    struct Rule {
        bool atRule = false;
        QString atName; // without '@'
        Range prelude;
        bool hasBlock = false;
        Range block; // inside the braces
    };
    struct Declaration {
        QString name;
        Range value; // without surrounding blanks and "!important"
        bool important = false;
    };

    explicit CssParser(const std::vector<CssToken>& tokens)
        : m_tokens(tokens) {}

    Range all() const { return {0, m_tokens.size()}; }
    std::vector<Rule> rules(Range range, bool topLevel) const;
    std::vector<Declaration> declarations(Range range) const;
    // Past the block or function that opens at `open`, or the range's end when it stays open.
    size_t blockEnd(size_t open, size_t end, bool* closed = nullptr) const;
    // Past the component value at `at`: one token, or a whole block or function.
    size_t componentEnd(size_t at, size_t end) const;
    Range trimmed(Range range) const;

private:
    // Where the first `stop` token at the top level lies, or `end`.
    size_t findTopLevel(size_t from, size_t end, CssToken::Type stop,
                        CssToken::Type alsoStop) const;

    const std::vector<CssToken>& m_tokens;
};

} // namespace brindle
