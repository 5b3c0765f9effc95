#pragma once

#include <gumbo.h>

#include <QString>

namespace brindle {

// Mail HTML parsed within bounds: cut to a size cap, its nesting, attributes and nodes
// bounded by HtmlNestingLimiter before gumbo sees it, so that hostile mail costs time
// and memory in proportion to its size: at most 300 MB for the worst 8 MiB body.
class ParsedMailHtml {
public:
    static constexpr qsizetype kMaxInputBytes = 8 * 1024 * 1024;
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxClones = 20'000;
    static constexpr qsizetype kMaxNodes = 500'000;
    static constexpr qsizetype kMaxAttributesPerElement = 64;
    static constexpr qsizetype kMaxAttributes = 400'000;

    explicit ParsedMailHtml(const QString& html);
    ~ParsedMailHtml();
    ParsedMailHtml(const ParsedMailHtml&) = delete;
    ParsedMailHtml& operator=(const ParsedMailHtml&) = delete;

    const GumboNode* document() const { return m_output->document; }

private:
    QByteArray m_text; // the parser's nodes point into it
    GumboOptions m_options;
    GumboOutput* m_output;
};

} // namespace brindle
