/*
 * Turns an HTML body into one run of plain text by parsing it and walking the tree depth first
 * with a stack of its own. Text passes through a single appender that collapses white space, and
 * block elements add a blank before and after their content. The walk ends early once enough text
 * is gathered.
 */
#include "message_view/mail_html_preview.h"

#include <vector>

#include "message_view/html_element_sets.h"
#include "message_view/parsed_mail_html.h"

namespace brindle {

namespace {

bool isHidden(const GumboNode* element) {
    switch (element->v.element.tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TITLE:
        return true;
    default:
        return false;
    }
}

// The collapsed text so far is long enough for any preview.
constexpr qsizetype kEnough = 4096;

} // namespace

QString mailHtmlPreviewText(const QString& html) {
    if (html.isEmpty())
        return {};
    const ParsedMailHtml parsed(html);
    QString text;
    // Starting as true swallows leading blanks; one blank may remain at the end, which the final
    // trim removes.
    bool blank = true; // what was written last is a blank, or nothing
    const auto append = [&](QStringView piece) {
        for (const QChar c : piece) {
            if (c.isSpace()) {
                if (!blank)
                    text += u' ';
                blank = true;
            } else {
                text += c;
                blank = false;
            }
        }
    };
    std::vector<const GumboNode*> pending = {parsed.document()};
    // The length is checked between nodes, so one long text node can still carry the result past
    // the limit.
    while (!pending.empty() && text.size() < kEnough) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (!node) {
            append(u" "); // the end of a block
            continue;
        }
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
            node->type == GUMBO_NODE_CDATA) {
            append(QString::fromUtf8(node->v.text.text));
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
            continue;
        const bool element = node->type == GUMBO_NODE_ELEMENT;
        if (element && isHidden(node))
            continue;
        const bool block =
            element && !HtmlElementSets::is(node->v.element.tag, HtmlElementSets::phrasing);
        if (block) {
            append(u" ");
            // The null entry lies below the children on the stack, so it is popped after the last
            // of their descendants.
            pending.push_back(nullptr);
        }
        const GumboVector& children =
            element ? node->v.element.children : node->v.document.children;
        // Pushed last to first, so that the first child is popped first and the text keeps
        // document order.
        for (unsigned i = children.length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
    return text.trimmed();
}

} // namespace brindle
