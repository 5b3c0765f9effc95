/*
 * Walks the parsed tree with an explicit stack and appends the allowed markup to one output
 * buffer. A child element is first tried as a style sheet, then as a spacer row, and otherwise
 * gets an action that drops it, unwraps it or writes it under a chosen name. Each stack frame
 * carries the end tag that is due once its children are done. Byte ranges of class attributes are
 * collected on the way and cut out at the end if no style sheet was kept. This state lives in the
 * writer and is not reset, so one instance serves one document.
 */
#include "message_view/mail_html_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gumbo.h>

#include <QRegularExpression>

#include "message_view/html_element_sets.h"
#include "message_view/mail_css_filter.h"
#include "message_view/mail_html_attributes.h"
#include "message_view/mail_html_sanitizer.h"

namespace brindle {

namespace {

// The name of an element the parser has no number for, in lower case.
QByteArray unknownName(const GumboNode* element) {
    // Works on a copy of the piece, because the call below narrows it from the whole tag to the
    // name: "<o:p class=x>" becomes "o:p".
    GumboStringPiece name = element->v.element.original_tag;
    gumbo_tag_from_original_text(&name);
    return QByteArray(name.data, qsizetype(name.length)).toLower();
}

// What each HTML element of the parser's becomes; unlisted ones are unwrapped, so their
// content stays.
enum class Fate : quint8 { unwrap, keep, drop };
using Fates = std::array<Fate, GUMBO_TAG_LAST + 1>;

Fates buildFates() {
    // Value-initialisation makes each entry Fate::unwrap, the enumerator with value zero. Unwrap
    // must therefore stay first in the enum, or unlisted elements would change their fate.
    Fates fates{};
    for (GumboTag tag :
         {GUMBO_TAG_A,       GUMBO_TAG_ABBR,    GUMBO_TAG_ACRONYM,  GUMBO_TAG_ADDRESS,
          GUMBO_TAG_AREA,    GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,    GUMBO_TAG_B,
          GUMBO_TAG_BDI,     GUMBO_TAG_BDO,     GUMBO_TAG_BIG,      GUMBO_TAG_BLOCKQUOTE,
          GUMBO_TAG_BR,      GUMBO_TAG_CAPTION, GUMBO_TAG_CENTER,   GUMBO_TAG_CITE,
          GUMBO_TAG_CODE,    GUMBO_TAG_COL,     GUMBO_TAG_COLGROUP, GUMBO_TAG_DD,
          GUMBO_TAG_DEL,     GUMBO_TAG_DETAILS, GUMBO_TAG_DFN,      GUMBO_TAG_DIV,
          GUMBO_TAG_DL,      GUMBO_TAG_DT,      GUMBO_TAG_EM,       GUMBO_TAG_FIGCAPTION,
          GUMBO_TAG_FIGURE,  GUMBO_TAG_FONT,    GUMBO_TAG_FOOTER,   GUMBO_TAG_H1,
          GUMBO_TAG_H2,      GUMBO_TAG_H3,      GUMBO_TAG_H4,       GUMBO_TAG_H5,
          GUMBO_TAG_H6,      GUMBO_TAG_HEADER,  GUMBO_TAG_HGROUP,   GUMBO_TAG_HR,
          GUMBO_TAG_I,       GUMBO_TAG_IMG,     GUMBO_TAG_INPUT,    GUMBO_TAG_INS,
          GUMBO_TAG_KBD,     GUMBO_TAG_LABEL,   GUMBO_TAG_LI,       GUMBO_TAG_MAIN,
          GUMBO_TAG_MAP,     GUMBO_TAG_MARK,    GUMBO_TAG_NAV,      GUMBO_TAG_OL,
          GUMBO_TAG_P,       GUMBO_TAG_PRE,     GUMBO_TAG_Q,        GUMBO_TAG_RP,
          GUMBO_TAG_RT,      GUMBO_TAG_RUBY,    GUMBO_TAG_S,        GUMBO_TAG_SAMP,
          GUMBO_TAG_SECTION, GUMBO_TAG_SMALL,   GUMBO_TAG_SOURCE,   GUMBO_TAG_SPAN,
          GUMBO_TAG_STRIKE,  GUMBO_TAG_STRONG,  GUMBO_TAG_SUB,      GUMBO_TAG_SUMMARY,
          GUMBO_TAG_SUP,     GUMBO_TAG_TABLE,   GUMBO_TAG_TBODY,    GUMBO_TAG_TD,
          GUMBO_TAG_TFOOT,   GUMBO_TAG_TH,      GUMBO_TAG_THEAD,    GUMBO_TAG_TIME,
          GUMBO_TAG_TR,      GUMBO_TAG_TT,      GUMBO_TAG_U,        GUMBO_TAG_UL,
          GUMBO_TAG_VAR,     GUMBO_TAG_WBR})
        fates[size_t(tag)] = Fate::keep;
    // Elements whose content must not show either: scripts, embedded documents and
    // plugins, forms' other controls, and the head's machinery. Media are unwrapped for
    // their fallback content; their sources and tracks go.
    for (GumboTag tag :
         {GUMBO_TAG_SCRIPT,   GUMBO_TAG_STYLE,    GUMBO_TAG_TITLE,   GUMBO_TAG_IFRAME,
          GUMBO_TAG_OBJECT,   GUMBO_TAG_EMBED,    GUMBO_TAG_APPLET,  GUMBO_TAG_FRAME,
          GUMBO_TAG_FRAMESET, GUMBO_TAG_NOFRAMES, GUMBO_TAG_NOEMBED, GUMBO_TAG_TEMPLATE,
          GUMBO_TAG_SVG,      GUMBO_TAG_MATH,     GUMBO_TAG_SELECT,  GUMBO_TAG_OPTION,
          GUMBO_TAG_OPTGROUP, GUMBO_TAG_DATALIST, GUMBO_TAG_CANVAS,  GUMBO_TAG_TEXTAREA,
          GUMBO_TAG_BASE,     GUMBO_TAG_LINK,     GUMBO_TAG_META,    GUMBO_TAG_PARAM,
          GUMBO_TAG_TRACK,    GUMBO_TAG_KEYGEN,   GUMBO_TAG_IMAGE,   GUMBO_TAG_ISINDEX,
          GUMBO_TAG_MENUITEM, GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND})
        fates[size_t(tag)] = Fate::drop;
    return fates;
}

Fate fateOf(GumboTag tag) {
    // Built once, on the first call, and then read by tag number.
    static const Fates fates = buildFates();
    return fates[size_t(tag)];
}

// A checkbox or radio button changes nothing but what CSS's :checked sees; mail
// menus that open with one depend on it. Every other control goes.
bool isInertInput(const GumboNode* element) {
    const GumboAttribute* type = gumbo_get_attribute(&element->v.element.attributes, "type");
    // An input without a type is a text field, so it counts as a control that goes.
    if (!type)
        return false;
    const QByteArray value = QByteArray(type->value).trimmed().toLower();
    return value == "checkbox" || value == "radio";
}

// The parser knows no <picture>; its sources are images to choose from.
bool isPicture(const GumboNode* element) {
    // The null check lets a caller pass an element's parent as it is. The name is compared last,
    // since it has to be extracted and copied from the source text.
    return element && element->type == GUMBO_NODE_ELEMENT &&
           element->v.element.tag == GUMBO_TAG_UNKNOWN &&
           element->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           unknownName(element) == "picture";
}

QByteArray styleText(const GumboNode* element) {
    QByteArray text;
    const GumboVector& children = element->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
            text += child->v.text.text;
    }
    return text;
}

const GumboVector& childrenOf(const GumboNode* node) {
    // Takes documents and elements only; for another node type this would read the wrong member of
    // the node's union.
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

// What SVG and MathML hold besides what they show: code, style, tooltips, metadata and
// alternative forms. The rest of foreign content goes, but its text stays.
bool isForeignMachinery(const GumboNode* element) {
    const GumboElement& own = element->v.element;
    // The caller has already ruled out the HTML namespace, so whatever is not SVG here is MathML.
    if (own.tag_namespace == GUMBO_NAMESPACE_SVG) {
        if (own.tag == GUMBO_TAG_SCRIPT || own.tag == GUMBO_TAG_STYLE ||
            own.tag == GUMBO_TAG_TITLE || own.tag == GUMBO_TAG_DESC)
            return true;
    } else if (own.tag == GUMBO_TAG_ANNOTATION_XML) {
        return true;
    }
    // The two names below are compared as text because they reach this point without a tag number
    // of their own.
    if (own.tag != GUMBO_TAG_UNKNOWN)
        return false;
    const QByteArray name = unknownName(element);
    return name == "metadata" || name == "annotation";
}

bool containsSpacer(const QByteArray& text) {
    // The search as written comes first, so that a hit saves the lower-cased copy.
    return text.contains("spacer-11.gif") || text.toLower().contains("spacer-11.gif");
}

const GumboAttribute* attribute(const GumboNode* element, const char* name) {
    return gumbo_get_attribute(&element->v.element.attributes, name);
}

QString attributeText(const GumboAttribute* found) {
    // A missing attribute reads as an empty string, so a pattern that needs a character simply
    // fails to match.
    return found ? QString::fromUtf8(found->value) : QString();
}

const GumboNode* firstElementChild(const GumboNode* element) {
    const GumboVector& children = element->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT)
            return child;
    }
    return nullptr;
}

// Whether a small subtree names the spacer image; big ones are no spacer rows.
bool subtreeHasSpacer(const GumboNode* root) {
    std::vector<const GumboNode*> pending = {root};
    // Counts visited nodes, not depth: the 65th ends the search with false, even if the image
    // would follow. Rows can be nested and each may start a search, so without the cap the same
    // subtree could be walked in full again and again.
    int budget = 64;
    while (!pending.empty()) {
        if (--budget < 0)
            return false;
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_TEXT && containsSpacer(node->v.text.text))
            return true;
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboVector& attributes = node->v.element.attributes;
        // Any attribute may name the image, not just src, so a background on the cell or a link
        // around the image counts too.
        for (unsigned i = 0; i < attributes.length; ++i) {
            if (containsSpacer(static_cast<const GumboAttribute*>(attributes.data[i])->value))
                return true;
        }
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
    return false;
}

} // namespace

// Keeps a reference to the sanitizer, which must therefore outlive the writer.
MailHtmlWriter::MailHtmlWriter(const MailHtmlSanitizer& sanitizer)
    : m_sanitizer(sanitizer) {}

// Chooses the action for one element. The name is set for keep and rename alone, and the caller
// reads it only for those two. Special cases are settled in the first switch; the ones that break
// out of it are decided by the table of fates.
MailHtmlWriter::Action MailHtmlWriter::actionFor(const GumboNode* element, QByteArray& name) const {
    const GumboElement& own = element->v.element;
    // Tested before the tag number, because foreign elements can share one with HTML: an SVG title
    // must not be handled as the HTML element.
    if (own.tag_namespace != GUMBO_NAMESPACE_HTML)
        return isForeignMachinery(element) ? Action::drop : Action::unwrap;
    switch (own.tag) {
    case GUMBO_TAG_HTML:
        return Action::unwrap;
    case GUMBO_TAG_BODY:
        return Action::body;
    // As a div, the form keeps its content and its place in the layout but has nothing left to
    // submit.
    case GUMBO_TAG_FORM:
        name = "div";
        return Action::rename;
    // These show their text with its line breaks, which pre does as well, while the content of pre
    // is parsed as ordinary markup.
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_PLAINTEXT:
        name = "pre";
        return Action::rename;
    case GUMBO_TAG_INPUT:
        if (!isInertInput(element))
            return Action::drop;
        break;
    case GUMBO_TAG_SOURCE:
        // Only the direct parent counts. A source under audio or video is dropped, while one in a
        // picture goes on to the table, which keeps it.
        if (!isPicture(element->parent))
            return Action::drop;
        break;
    case GUMBO_TAG_UNKNOWN:
        if (!isPicture(element))
            return Action::unwrap; // custom tags such as Office's <o:p>
        name = "picture";
        return Action::keep;
    default:
        break;
    }
    switch (fateOf(own.tag)) {
    case Fate::keep:
        // The name comes from the parser's own table, not from the mail's text, so its spelling
        // and case are fixed.
        name = gumbo_normalized_tagname(own.tag);
        return Action::keep;
    case Fate::drop:
        return Action::drop;
    case Fate::unwrap:
        break;
    }
    return Action::unwrap;
}

void MailHtmlWriter::writeStyleSheet(const GumboNode* element) {
    // The callback lets the filter replace addresses in the CSS with the message's own images,
    // just as for image elements.
    const QString sheet = MailCssFilter::filterStyleSheet(
        QString::fromUtf8(styleText(element)),
        [this](const QString& url) { return m_sanitizer.resolveImage(url); });
    // A sheet with nothing left does not set m_sheetKept, so the mail's classes are then cut as if
    // it had brought no sheet.
    if (sheet.isEmpty())
        return;
    m_out += "<style>" + sheet.toUtf8() + "</style>";
    m_sheetKept = true;
}

void MailHtmlWriter::dropClassesWithoutStyleSheet() {
    if (m_sheetKept || m_classes.empty())
        return;
    // The pairs are start and end offsets into m_out and must be ascending and disjoint.
    // Everything before the first range is already in place, so moving starts there.
    qsizetype kept = m_classes.front().first;
    for (size_t i = 0; i < m_classes.size(); ++i) {
        const qsizetype from = m_classes[i].second;
        const qsizetype to = i + 1 < m_classes.size() ? m_classes[i + 1].first : m_out.size();
        // Moves the text between two ranges down over the gap, in one pass over the buffer. With
        // 20 bytes and ranges 5–9 and 12–15, bytes 9–12 move to 5, bytes 15–20 move to 8, and the
        // buffer is cut at 13. The target lies before the source, so copying forwards is right
        // even where they overlap.
        std::copy(m_out.cbegin() + from, m_out.cbegin() + to, m_out.begin() + kept);
        kept += to - from;
    }
    m_out.truncate(kept);
}

QByteArray MailHtmlWriter::write(const GumboNode* document) {
    // Shares m_classes with the writer, so that the ranges of written class attributes are there
    // for the final step.
    const MailHtmlAttributes attributes(m_sanitizer, m_classes);
    struct Frame {
        const GumboNode* node;
        unsigned next = 0;
        QByteArray close;
    };
    std::vector<Frame> stack;
    stack.push_back({document, 0, {}});
    while (!stack.empty()) {
        // A push to the stack may move the frames and leave this reference dangling. Each branch
        // that pushes therefore ends the round without touching it again.
        Frame& frame = stack.back();
        const GumboVector& children = childrenOf(frame.node);
        if (frame.next >= children.length) {
            // Empty for the document, for unwrapped elements and for a body without a wrapper.
            m_out += frame.close;
            stack.pop_back();
            continue;
        }
        // The index advances before the child is handled, so the frame resumes at the next sibling
        // once the child's subtree is finished.
        const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
            child->type == GUMBO_NODE_CDATA) {
            writeText(child);
            continue;
        }
        if (child->type != GUMBO_NODE_ELEMENT)
            continue; // comments, templates
        // Has to come before actionFor, whose table drops style elements. An SVG style does not
        // match here and is dropped as foreign machinery.
        if (child->v.element.tag == GUMBO_TAG_STYLE &&
            child->v.element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            writeStyleSheet(child);
            continue;
        }
        // A spacer row is replaced together with its content; if the call returns false it has
        // written nothing, and the row is treated like any other element.
        if (child->v.element.tag == GUMBO_TAG_TR && writeSpacerRow(child))
            continue;
        QByteArray name;
        const Action action = actionFor(child, name);
        if (action == Action::drop)
            continue;
        if (action == Action::unwrap) {
            // Remembered before its children are visited, so that the body's wrapper can take over
            // the attributes of html.
            if (child->v.element.tag == GUMBO_TAG_HTML)
                m_html = child;
            stack.push_back({child, 0, {}});
            continue;
        }
        if (action == Action::body) {
            const bool wrapped = attributes.writeBodyWrapper(m_out, m_html, child);
            // The end tag is due only if the wrapper was really written; otherwise the output
            // would hold an unmatched one.
            stack.push_back({child, 0, wrapped ? QByteArray("</div>") : QByteArray()});
            continue;
        }
        if (!openElement(child, name, attributes))
            continue;
        // Elements in the empty set get no end tag, and their children, if any, are not visited.
        if (!HtmlElementSets::is(child->v.element.tag, HtmlElementSets::empty))
            stack.push_back({child, 0, "</" + name + '>'});
    }
    // Only now is it known whether any sheet was kept, as a style element may follow the elements
    // that use its classes.
    dropClassesWithoutStyleSheet();
    return m_out;
}

void MailHtmlWriter::writeText(const GumboNode* node) {
    MailHtmlAttributes::escape(m_out, node->v.text.text, false);
}

bool MailHtmlWriter::openElement(const GumboNode* element, const QByteArray& name,
                                 const MailHtmlAttributes& attributes) {
    // Catches spacer images outside the converted rows. The test comes before the first byte is
    // written, so returning false leaves no half-open tag behind.
    if (element->v.element.tag == GUMBO_TAG_IMG) {
        const GumboAttribute* source = attribute(element, "src");
        if (source && containsSpacer(source->value))
            return false;
    }
    m_out += '<';
    m_out += name;
    attributes.write(m_out, element);
    m_out += '>';
    // The parser drops a newline right after <pre>; keep one that the text starts with.
    if (name == "pre") {
        // For "<pre>", two newlines and "x", the tree holds one newline and "x". Written as it is,
        // that newline would be lost at the next parse, so a second one goes before it. Testing
        // the output name covers the elements renamed to pre as well.
        const GumboVector& children = element->v.element.children;
        if (children.length > 0) {
            const auto* first = static_cast<const GumboNode*>(children.data[0]);
            if ((first->type == GUMBO_NODE_TEXT || first->type == GUMBO_NODE_WHITESPACE) &&
                first->v.text.text[0] == '\n')
                m_out += '\n';
        }
    }
    return true;
}

// Replaces a row by a gap if its first element child is a td that has a height and names the
// spacer image. Further cells are not looked at and go with the row.
bool MailHtmlWriter::writeSpacerRow(const GumboNode* row) {
    const GumboNode* cell = firstElementChild(row);
    if (!cell || cell->v.element.tag != GUMBO_TAG_TD)
        return false;
    // Takes up to three leading digits and ignores the rest: "11px" gives 11 and "1200" gives 120,
    // while an empty or missing height does not match.
    thread_local const QRegularExpression digits(QStringLiteral("^(\\d{1,3})"));
    const QRegularExpressionMatch height = digits.match(attributeText(attribute(cell, "height")));
    // The height is tested first, so that most ordinary rows are spared the walk through the cell.
    if (!height.hasMatch() || !subtreeHasSpacer(cell))
        return false;
    // Limits the gap to 64 pixels: a height of "120" is written as 64px.
    const int pixels = std::clamp(height.captured(1).toInt(), 0, 64);
    m_out += "<div style=\"height:" + QByteArray::number(pixels) + "px\"></div>";
    return true;
}

} // namespace brindle
