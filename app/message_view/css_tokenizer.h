#pragma once

#include <vector>

#include <QStringView>

#include "message_view/css_token.h"

namespace brindle {

// Tokenizes CSS by the CSS Syntax rules: escapes undone, strings, comments, and tokens
// left open at the end taken as the browser takes them.
class CssTokenizer {
public:
    static std::vector<CssToken> tokenize(QStringView css);
};

} // namespace brindle
