#include "message_view/mail_html_writer.h"

#include <algorithm>
#include <vector>

#include <gumbo.h>

#include <QRegularExpression>
#include <QSet>

#include "message_view/mail_css_filter.h"
#include "message_view/mail_html_sanitizer.h"
#include "message_view/mail_url_policy.h"

namespace brindle {

namespace {

using Names = QSet<QByteArray>;

const Names& keptElements() {
    static const Names names = {
        "a",       "abbr",     "acronym",    "address", "article", "aside",  "b",       "bdi",
        "bdo",     "big",      "blockquote", "br",      "caption", "center", "cite",    "code",
        "col",     "colgroup", "dd",         "del",     "details", "dfn",    "div",     "dl",
        "dt",      "em",       "figcaption", "figure",  "font",    "footer", "h1",      "h2",
        "h3",      "h4",       "h5",         "h6",      "header",  "hgroup", "hr",      "i",
        "img",     "ins",      "kbd",        "li",      "main",    "mark",   "nav",     "ol",
        "p",       "pre",      "q",          "rp",      "rt",      "ruby",   "s",       "samp",
        "section", "small",    "span",       "strike",  "strong",  "sub",    "summary", "sup",
        "table",   "tbody",    "td",         "tfoot",   "th",      "thead",  "time",    "tr",
        "tt",      "u",        "ul",         "var",     "wbr"};
    return names;
}

// Elements whose content must not show either: scripts, embedded documents and
// plugins, forms' controls, media and the head's machinery.
const Names& droppedElements() {
    static const Names names = {
        "script",   "title",    "iframe",   "object", "embed",  "applet", "frame",    "frameset",
        "noframes", "noembed",  "template", "svg",    "math",   "select", "option",   "optgroup",
        "datalist", "canvas",   "audio",    "video",  "map",    "area",   "textarea", "input",
        "base",     "link",     "meta",     "param",  "source", "track",  "keygen",   "image",
        "isindex",  "menuitem", "basefont", "bgsound"};
    return names;
}

const Names& keptAttributes() {
    static const Names names = {
        "abbr",        "align", "alt",     "axis",    "bgcolor", "border",   "cellpadding",
        "cellspacing", "clear", "color",   "cols",    "colspan", "compact",  "datetime",
        "dir",         "face",  "frame",   "headers", "height",  "hspace",   "id",
        "lang",        "name",  "noshade", "nowrap",  "open",    "reversed", "rows",
        "rowspan",     "rules", "scope",   "size",    "span",    "start",    "summary",
        "title",       "type",  "valign",  "value",   "vspace",  "width",    "class"};
    return names;
}

const Names& voidElements() {
    static const Names names = {"br", "col", "hr", "img", "wbr"};
    return names;
}

bool containsSpacer(const QByteArray& text) {
    return text.contains("spacer-11.gif") || text.toLower().contains("spacer-11.gif");
}

void escapeInto(QByteArray& out, const char* text, bool attribute) {
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            if (c[0] == '\xC2' && c[1] == '\xA0') {
                out += "&nbsp;";
                ++c;
            } else {
                out += *c;
            }
        }
    }
}

const GumboAttribute* attribute(const GumboNode* element, const char* name) {
    return gumbo_get_attribute(&element->v.element.attributes, name);
}

QString attributeText(const GumboAttribute* found) {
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

MailHtmlWriter::MailHtmlWriter(const MailHtmlSanitizer& sanitizer)
    : m_sanitizer(sanitizer) {}

MailHtmlWriter::Action MailHtmlWriter::actionFor(const GumboNode* element, QByteArray& name) const {
    if (element->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return Action::Drop;
    if (element->v.element.tag == GUMBO_TAG_UNKNOWN)
        return Action::Unwrap; // custom tags such as Office's <o:p>
    name = gumbo_normalized_tagname(element->v.element.tag);
    if (keptElements().contains(name))
        return Action::Keep;
    if (name == "form") {
        name = "div";
        return Action::Rename;
    }
    if (name == "xmp" || name == "listing" || name == "plaintext") {
        name = "pre";
        return Action::Rename;
    }
    return droppedElements().contains(name) ? Action::Drop : Action::Unwrap;
}

QByteArray MailHtmlWriter::write(const GumboNode* document) {
    struct Frame {
        const GumboNode* node;
        unsigned next = 0;
        QByteArray close;
    };
    std::vector<Frame> stack;
    stack.push_back({document, 0, {}});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboVector& children = frame.node->type == GUMBO_NODE_DOCUMENT
                                          ? frame.node->v.document.children
                                          : frame.node->v.element.children;
        if (frame.next >= children.length) {
            m_out += frame.close;
            stack.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
            writeText(child);
            continue;
        }
        if (child->type != GUMBO_NODE_ELEMENT)
            continue; // comments, CDATA, templates
        if (child->v.element.tag == GUMBO_TAG_STYLE &&
            child->v.element.tag_namespace == GUMBO_NAMESPACE_HTML) {
            writeStyleSheet(child);
            continue;
        }
        if (child->v.element.tag == GUMBO_TAG_TR && writeSpacerRow(child))
            continue;
        QByteArray name;
        const Action action = actionFor(child, name);
        if (action == Action::Drop)
            continue;
        if (action == Action::Unwrap) {
            stack.push_back({child, 0, {}});
            continue;
        }
        if (!openElement(child, name))
            continue;
        if (!voidElements().contains(name))
            stack.push_back({child, 0, "</" + name + '>'});
    }
    return m_out;
}

void MailHtmlWriter::writeText(const GumboNode* node) {
    escapeInto(m_out, node->v.text.text, false);
}

bool MailHtmlWriter::openElement(const GumboNode* element, const QByteArray& name) {
    if (name == "img") {
        const GumboAttribute* source = attribute(element, "src");
        if (source && containsSpacer(source->value))
            return false;
    }
    m_out += '<' + name;
    writeAttributes(element, name);
    m_out += '>';
    // The parser drops a newline right after <pre>; keep one that the text starts with.
    if (name == "pre") {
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

void MailHtmlWriter::writeAttributes(const GumboNode* element, const QByteArray& name) {
    const auto put = [this](const char* attributeName, const QString& value) {
        m_out += ' ';
        m_out += attributeName;
        m_out += "=\"";
        escapeInto(m_out, value.toUtf8().constData(), true);
        m_out += '"';
    };
    const GumboVector& attributes = element->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* own = static_cast<const GumboAttribute*>(attributes.data[i]);
        const QByteArray attributeName(own->name);
        const QString value = QString::fromUtf8(own->value);
        if (attributeName == "style") {
            const auto css = MailCssFilter::filter(
                value, [this](const QString& url) { return m_sanitizer.resolveImage(url); });
            if (css)
                put(own->name, *css);
        } else if (attributeName == "href" && name == "a") {
            put(own->name, MailUrlPolicy::safeLink(value));
        } else if (attributeName == "cite") {
            const QString link = MailUrlPolicy::safeLink(value);
            if (link != u"#")
                put(own->name, link);
        } else if (attributeName == "src" && name == "img") {
            const QString safe =
                MailUrlPolicy::safeImageSource(m_sanitizer.resolveImage(value)).value_or("#");
            put(own->name, MailUrlPolicy::rewriteImageSource(safe, m_sanitizer.webMailOrigin()));
        } else if (attributeName == "background") {
            if (const auto safe = MailUrlPolicy::safeImageSource(m_sanitizer.resolveImage(value)))
                put(own->name, *safe);
        } else if (keptAttributes().contains(attributeName)) {
            put(own->name, value);
        }
    }
}

void MailHtmlWriter::writeStyleSheet(const GumboNode* element) {
    QByteArray text;
    const GumboVector& children = element->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
            text += child->v.text.text;
    }
    const auto css = MailCssFilter::filter(QString::fromUtf8(text), [this](const QString& url) {
        return m_sanitizer.resolveImage(url);
    });
    if (!css || css->trimmed().isEmpty())
        return;
    // "<" only stands in CSS strings and comments, where an escape means the same; none
    // is left to end the element early.
    QString sheet = *css;
    sheet.replace(u'<', QLatin1String("\\3c "));
    m_out += "<style>" + sheet.toUtf8() + "</style>";
}

bool MailHtmlWriter::writeSpacerRow(const GumboNode* row) {
    const GumboNode* cell = firstElementChild(row);
    if (!cell || cell->v.element.tag != GUMBO_TAG_TD)
        return false;
    thread_local const QRegularExpression digits(QStringLiteral("^(\\d{1,3})"));
    const QRegularExpressionMatch height = digits.match(attributeText(attribute(cell, "height")));
    if (!height.hasMatch() || !subtreeHasSpacer(cell))
        return false;
    const int pixels = std::clamp(height.captured(1).toInt(), 0, 64);
    m_out += "<div style=\"height:" + QByteArray::number(pixels) + "px\"></div>";
    return true;
}

} // namespace brindle
