/*
 * Turns the attributes of a parsed element into markup that may be shown. For each attribute,
 * ruleFor picks a rule from the tag and the name, and writeOne carries it out: it drops the
 * attribute, copies it escaped, or hands the value to the policy, filter or renaming that the rule
 * stands for. writeBodyWrapper folds what <html> and <body> carry into one <div>. Class attributes
 * are also noted in the caller's list as offsets into the output, which hold only while the bytes
 * before them stay as they are.
 */
#include "message_view/mail_html_attributes.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "message_view/css_writer.h"
#include "message_view/mail_css_filter.h"
#include "message_view/mail_html_names.h"
#include "message_view/mail_html_sanitizer.h"
#include "message_view/mail_url_policy.h"

namespace brindle {

namespace {

using Names = QSet<QByteArray>;

// Attributes that only describe or lay out, kept as they are.
const Names& plainAttributes() {
    // Values under these names are escaped but not judged. An attribute that can hold an address,
    // a style or an id needs a rule of its own instead of a place here.
    static const Names names = {
        "abbr",        "align",   "alt",      "axis",    "bgcolor", "border",  "cellpadding",
        "cellspacing", "clear",   "color",    "cols",    "colspan", "compact", "datetime",
        "dir",         "face",    "frame",    "height",  "hspace",  "lang",    "noshade",
        "nowrap",      "open",    "reversed", "rows",    "rowspan", "rules",   "scope",
        "size",        "span",    "start",    "summary", "title",   "type",    "valign",
        "value",       "vspace",  "width",    "role",    "shape",   "coords",  "media",
        "sizes",       "checked", "disabled"};
    return names;
}

// ARIA attributes that name other elements by id.
const Names& ariaReferences() {
    // ruleFor gives these the rule nameList, so that they still point at the ids moved by
    // Rule::name; other aria- attributes stay plain.
    static const Names names = {"aria-activedescendant", "aria-controls",     "aria-describedby",
                                "aria-details",          "aria-errormessage", "aria-flowto",
                                "aria-labelledby",       "aria-owns"};
    return names;
}

bool isLinkElement(GumboTag tag) {
    return tag == GUMBO_TAG_A || tag == GUMBO_TAG_AREA;
}

// Link types that change nothing but how a link is followed or described.
QString safeRel(const QString& value) {
    static const QSet<QString> kept = {QStringLiteral("noopener"),  QStringLiteral("noreferrer"),
                                       QStringLiteral("nofollow"),  QStringLiteral("ugc"),
                                       QStringLiteral("sponsored"), QStringLiteral("external")};
    QStringList types;
    for (const QString& type : value.toLower().split(u' ', Qt::SkipEmptyParts)) {
        if (kept.contains(type))
            types.append(type);
    }
    return types.join(u' ');
}

// "FFFFFF" as old mail writes a colour, the way browsers read it in bgcolor.
QString legacyColor(const QString& value) {
    // Three or six hex digits get a '#': "FFF" becomes "#FFF", while "red" and "#fff" are only
    // trimmed. The pattern is compiled once per thread.
    thread_local const QRegularExpression hex(QStringLiteral("^(?:[0-9a-fA-F]{3}){1,2}$"));
    const QString trimmed = value.trimmed();
    return hex.match(trimmed).hasMatch() ? u'#' + trimmed : trimmed;
}

// A null element is answered like a missing attribute, so writeBodyWrapper can read from <html>
// and <body> without checking either.
const GumboAttribute* attributeOf(const GumboNode* element, const char* name) {
    return element ? gumbo_get_attribute(&element->v.element.attributes, name) : nullptr;
}

// Only the value is escaped. The name goes out as it is, so it must be a literal or one that a
// rule has accepted.
void put(QByteArray& out, QByteArrayView name, const QString& value) {
    out += ' ';
    out += name;
    out += "=\"";
    MailHtmlAttributes::escape(out, value.toUtf8(), true);
    out += '"';
}

} // namespace

// Both references must outlive this object. The const methods still add to `classes`, as it
// belongs to the caller.
MailHtmlAttributes::MailHtmlAttributes(const MailHtmlSanitizer& sanitizer, Ranges& classes)
    : m_sanitizer(sanitizer)
    , m_classes(classes) {}

void MailHtmlAttributes::escape(QByteArray& out, QByteArrayView text, bool attribute) {
    const char* c = text.data();
    const char* end = c + text.size();
    for (; c < end; ++c) {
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
            // A no-break space is the two bytes C2 A0 in UTF-8. Both are replaced at once, and the
            // extra step keeps A0 from being written alone; the bytes of other characters pass
            // through unchanged.
            if (c[0] == '\xC2' && c + 1 < end && c[1] == '\xA0') {
                out += "&nbsp;";
                ++c;
            } else {
                out += *c;
            }
        }
    }
}

// What no line here names is dropped, event handlers such as onclick among them. The tag matters
// where a name means different things: href is kept on <a> and <area> but not on <link> or <base>.
MailHtmlAttributes::Rule MailHtmlAttributes::ruleFor(GumboTag tag, QByteArrayView name) const {
    if (name == "style")
        return Rule::style;
    if (name == "href")
        return isLinkElement(tag) ? Rule::link : Rule::drop;
    if (name == "target")
        return isLinkElement(tag) ? Rule::target : Rule::drop;
    if (name == "rel")
        return isLinkElement(tag) ? Rule::rel : Rule::drop;
    if (name == "src")
        return tag == GUMBO_TAG_IMG ? Rule::imageSource : Rule::drop;
    if (name == "srcset")
        return tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_SOURCE ? Rule::sourceSet : Rule::drop;
    if (name == "usemap")
        return tag == GUMBO_TAG_IMG ? Rule::fragment : Rule::drop;
    if (name == "cite")
        return Rule::cite;
    if (name == "background")
        return Rule::background;
    if (name == "id")
        return Rule::name;
    if (name == "name")
        return isLinkElement(tag) || tag == GUMBO_TAG_MAP || tag == GUMBO_TAG_INPUT ? Rule::name
                                                                                    : Rule::drop;
    if (name == "for")
        return tag == GUMBO_TAG_LABEL ? Rule::name : Rule::drop;
    if (name == "class")
        return Rule::classList;
    if (name == "headers")
        return Rule::nameList;
    // A view over the parser's own text: no copy for the lookup.
    const QByteArray key = QByteArray::fromRawData(name.data(), name.size());
    if (name.startsWith("aria-"))
        return ariaReferences().contains(key) ? Rule::nameList : Rule::plain;
    return plainAttributes().contains(key) ? Rule::plain : Rule::drop;
}

void MailHtmlAttributes::write(QByteArray& out, const GumboNode* element) const {
    const GumboVector& attributes = element->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i)
        writeOne(out, *static_cast<const GumboAttribute*>(attributes.data[i]),
                 element->v.element.tag);
}

void MailHtmlAttributes::writeOne(QByteArray& out, const GumboAttribute& attribute,
                                  GumboTag tag) const {
    const QByteArrayView name(attribute.name);
    const Rule rule = ruleFor(tag, name);
    if (rule == Rule::drop)
        return;
    // Plain values stay in the parser's UTF-8 and skip the conversion to QString that the other
    // rules need.
    if (rule == Rule::plain) {
        out += ' ';
        out += name;
        out += "=\"";
        escape(out, attribute.value, true);
        out += '"';
        return;
    }
    const QString value = QString::fromUtf8(attribute.value);
    switch (rule) {
    case Rule::style:
        if (const auto css = MailCssFilter::filterDeclarations(
                value, [this](const QString& url) { return resolvedImage(url); }))
            put(out, name, *css);
        return;
    case Rule::link:
        // The address is judged first and its fragment moved after, so that "#part" still leads to
        // the id that Rule::name has moved. A link is written whatever safeLink gives; a cite is
        // left out when that is "#".
        put(out, name, MailHtmlNames::prefixedFragment(MailUrlPolicy::safeLink(value)));
        return;
    case Rule::cite:
        if (const QString link = MailUrlPolicy::safeLink(value); link != u"#")
            put(out, name, link);
        return;
    case Rule::imageSource: {
        // The address is resolved before it is judged, so the policy sees what would really load.
        // A refused image keeps a `src` of "#", where a refused background loses its attribute.
        const QString safe =
            MailUrlPolicy::safeImageSource(resolvedImage(value)).value_or(QStringLiteral("#"));
        put(out, name, MailUrlPolicy::rewriteImageSource(safe, m_sanitizer.webMailOrigin()));
        return;
    }
    case Rule::sourceSet:
        if (const QString kept = sourceSet(value); !kept.isEmpty())
            put(out, name, kept);
        return;
    case Rule::background:
        if (const auto safe = MailUrlPolicy::safeImageSource(resolvedImage(value)))
            put(out, name, *safe);
        return;
    case Rule::name:
        if (!value.trimmed().isEmpty())
            put(out, name, MailHtmlNames::prefixed(value.trimmed()));
        return;
    case Rule::classList:
        if (const QString list = MailHtmlNames::prefixedList(value); !list.isEmpty()) {
            // The range starts at the blank that `put` writes first, so cutting it removes the
            // whole attribute. After "<div", a list written as "x" takes 10 bytes and gives the
            // range 4 to 14.
            const qsizetype start = out.size();
            put(out, name, list);
            m_classes.emplace_back(start, out.size());
        }
        return;
    case Rule::nameList:
        if (const QString list = MailHtmlNames::prefixedList(value); !list.isEmpty())
            put(out, name, list);
        return;
    case Rule::fragment:
        // A usemap refers to a map by "#name"; without the '#' it is dropped.
        if (value.trimmed().startsWith(u'#'))
            put(out, name, MailHtmlNames::prefixedFragment(value));
        return;
    case Rule::target:
        // Links open outside the view; no other browsing context exists to name.
        if (value.trimmed().compare(QLatin1String("_blank"), Qt::CaseInsensitive) == 0)
            put(out, name, QStringLiteral("_blank"));
        return;
    case Rule::rel:
        if (const QString rel = safeRel(value); !rel.isEmpty())
            put(out, name, rel);
        return;
    // Both have returned before the switch. Listing them in place of a default lets a compiler
    // that checks enum switches point out a new Rule.
    case Rule::drop:
    case Rule::plain:
        return;
    }
}

QString MailHtmlAttributes::resolvedImage(const QString& address) const {
    return m_sanitizer.resolveImage(address);
}

// Each candidate of a srcset as the image policy judges its address; the others go.
QString MailHtmlAttributes::sourceSet(const QString& candidates) const {
    // One descriptor per candidate: "2x", "1.5x" and "480w" match, "480w 320h" does not and takes
    // its candidate with it.
    thread_local const QRegularExpression descriptor(
        QStringLiteral("^\\d+(?:\\.\\d+)?(?:[eE][+-]?\\d+)?[wxh]$"));
    QStringList kept;
    qsizetype i = 0;
    const qsizetype n = candidates.size();
    while (i < n) {
        while (i < n && (candidates[i].isSpace() || candidates[i] == u','))
            ++i;
        const qsizetype start = i;
        // An address runs to the next blank, not to the next comma, because data URLs contain
        // commas.
        while (i < n && !candidates[i].isSpace())
            ++i;
        QString address = candidates.mid(start, i - start);
        QString descriptors;
        // A comma at the address's end closes the candidate: in "a.png, b.png 2x" the first
        // address is read as "a.png," and kept as "a.png" with no descriptor.
        if (address.endsWith(u',')) {
            while (address.endsWith(u','))
                address.chop(1);
        } else {
            const qsizetype descriptorStart = i;
            int depth = 0;
            // A comma inside parentheses belongs to the descriptor. The one that ends it stays
            // unread, and the next turn skips it.
            while (i < n && (depth > 0 || candidates[i] != u',')) {
                depth += candidates[i] == u'(' ? 1 : candidates[i] == u')' ? -1 : 0;
                ++i;
            }
            descriptors = candidates.mid(descriptorStart, i - descriptorStart).simplified();
        }
        // Blanks or commas at the very end leave an empty address, and the loop stops there.
        if (address.isEmpty())
            continue;
        if (!descriptors.isEmpty() && !descriptor.match(descriptors).hasMatch())
            continue;
        const std::optional<QString> safe = MailUrlPolicy::safeImageSource(resolvedImage(address));
        // Blanks, or commas at its end, would split the address anew.
        if (!safe || safe->endsWith(u',') || safe->contains(u' '))
            continue;
        kept.append(descriptors.isEmpty() ? *safe : *safe + u' ' + descriptors);
    }
    return kept.join(QStringLiteral(", "));
}

// Nothing is written to `out` when this returns false, so the caller owes a closing tag only after
// true.
bool MailHtmlAttributes::writeBodyWrapper(QByteArray& out, const GumboNode* html,
                                          const GumboNode* body) const {
    const auto resolve = [this](const QString& url) { return resolvedImage(url); };
    const auto text = [](const GumboAttribute* found) {
        return found ? QString::fromUtf8(found->value) : QString();
    };
    // Order decides here: of declarations with equal importance, the later one wins. Colours and
    // background from attributes go first, then the style of <html>, then that of <body>, so a
    // style beats bgcolor and <body> beats <html>.
    QStringList styles;
    const auto carry = [&](const char* property, const QString& value) {
        if (value.trimmed().isEmpty())
            return;
        if (const auto declaration =
                MailCssFilter::filterDeclaration(QString::fromLatin1(property), value, resolve))
            styles.append(*declaration);
    };
    carry("background-color", legacyColor(text(attributeOf(body, "bgcolor"))));
    carry("color", legacyColor(text(attributeOf(body, "text"))));
    const QString background = text(attributeOf(body, "background")).trimmed();
    if (const auto image = MailUrlPolicy::safeImageSource(resolve(background));
        image && !background.isEmpty()) {
        QString url = QStringLiteral("url(");
        // The address is written as a CSS string, so that a ")" in it does not end the url(). The
        // declaration then passes the filter as the colours do.
        CssWriter::writeString(url, *image);
        carry("background-image", url + u')');
    }
    for (const GumboNode* element : {html, body}) {
        if (const auto css =
                MailCssFilter::filterDeclarations(text(attributeOf(element, "style")), resolve))
            styles.append(*css);
    }
    QByteArray attributes;
    for (const char* name : {"lang", "dir", "title"}) {
        // An attribute present on <body> wins even when it is empty; the one on <html> only fills
        // a gap. The id and class of <html> are not carried over.
        const GumboAttribute* own = attributeOf(body, name);
        if (!own)
            own = attributeOf(html, name);
        if (own)
            put(attributes, name, QString::fromUtf8(own->value));
    }
    if (const GumboAttribute* id = attributeOf(body, "id"))
        writeOne(attributes, *id, GUMBO_TAG_DIV);
    if (!styles.isEmpty())
        put(attributes, "style", styles.join(u';'));
    const GumboAttribute* classes = attributeOf(body, "class");
    // A class attribute on <body> is enough for a wrapper, even if its list turns out empty and a
    // bare <div> is written.
    if (attributes.isEmpty() && !classes)
        return false;
    out += "<div";
    // The class goes straight to `out`, because m_classes holds offsets into it; written to
    // `attributes`, its range would count from the start of that buffer.
    if (classes)
        writeOne(out, *classes, GUMBO_TAG_DIV); // where its range is recorded
    out += attributes;
    out += '>';
    return true;
}

} // namespace brindle
