#include "message_view/parsed_mail_html.h"

#include "message_view/html_nesting_limiter.h"

namespace brindle {

namespace {

// Cuts UTF-8 text to at most `size` bytes without splitting a character.
QByteArray cutUtf8(QByteArray text, qsizetype size) {
    if (text.size() <= size)
        return text;
    while (size > 0 && (uchar(text[size]) & 0xC0) == 0x80)
        --size;
    text.truncate(size);
    return text;
}

} // namespace

ParsedMailHtml::ParsedMailHtml(const QString& html)
    : m_text(HtmlNestingLimiter::limit(
          cutUtf8(html.toUtf8(), kMaxInputBytes),
          {kMaxDepth, kMaxClones, kMaxNodes, kMaxAttributesPerElement, kMaxAttributes}))
    , m_options(kGumboDefaultOptions) {
    // Each recorded parse error copies the open elements: quadratic on unclosed tags.
    m_options.max_errors = 0;
    m_output = gumbo_parse_with_options(&m_options, m_text.constData(), size_t(m_text.size()));
}

ParsedMailHtml::~ParsedMailHtml() {
    gumbo_destroy_output(&m_options, m_output);
}

} // namespace brindle
