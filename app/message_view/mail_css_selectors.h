#pragma once

#include <vector>

#include "message_view/css_parser.h"
#include "message_view/css_writer.h"

namespace brindle {

// The selectors and media queries of a mail's style sheet that are kept, written anew
// with the mail's ids and classes moved as MailHtmlNames moves them in the markup, so
// that its rules reach its own elements only.
class MailCssSelectors {
public:
    MailCssSelectors(const std::vector<CssToken>& tokens, const CssParser& parser);

    bool writeSelector(CssWriter& out, CssParser::Range prelude) const;
    bool writeMediaQuery(CssWriter& out, CssParser::Range prelude) const;

private:
    size_t writeAttributeSelector(CssWriter& out, size_t open, size_t end) const;

    const std::vector<CssToken>& m_tokens;
    const CssParser& m_parser;
};

} // namespace brindle
