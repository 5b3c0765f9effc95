// Feeds arbitrary bytes to the mail HTML sanitiser, as a whole body or as a style
// sheet and a style attribute inside one, and checks what comes out: parsed again, it
// holds nothing that runs or loads but images, and its CSS reads back as written.
// The first byte picks the form.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gumbo.h>

#include <QByteArray>
#include <QString>

#include "message_view/css_tokenizer.h"
#include "message_view/mail_css_filter.h"
#include "message_view/mail_html_sanitizer.h"
#include "message_view/mail_url_policy.h"

using namespace brindle;

namespace {

// abort() is what the fuzzer records as a crash, together with the input that led to it. Since
// this never returns, callers need no break or return after it.
[[noreturn]] void fail(const char* what, const QByteArray& output) {
    std::fprintf(stderr, "sanitiser output %s:\n%s\n", what, output.constData());
    std::abort();
}

// Gumbo keeps the children of a document and of an element in different members of a union, so
// call this only for those two node types.
const GumboVector& childrenOf(const GumboNode* node) {
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

// Compares in lower case and takes every name that begins with "on" as an event handler, such as
// onclick. src, background and href are not listed because they may stay when their address passes
// the checks in checkOutput().
bool isLoadingAttribute(const char* name) {
    const QByteArray lower = QByteArray(name).toLower();
    return lower.startsWith("on") || lower == "srcdoc" || lower == "formaction" ||
           lower == "action" || lower == "ping" || lower == "poster" || lower == "data" ||
           lower == "xlink:href";
}

// Kept CSS, read as the browser reads it, holds no at-rule but @media, no function that
// runs, and only addresses that the image policy allows.
void checkCss(const QString& css, const QByteArray& output) {
    // Serves style attributes and whole style sheets alike; output is only there to be printed
    // when a check fails.
    const std::vector<CssToken> tokens = CssTokenizer::tokenize(css);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CssToken& token = tokens[i];
        if (token.is(CssToken::Type::atKeyword) && token.value.toLower() != u"media")
            fail("keeps an at-rule", output);
        if (token.isNamed(CssToken::Type::function, QLatin1StringView("expression")))
            fail("keeps expression()", output);
        // An address has two forms: url(a.png) is one token that holds it, while url("a.png") is a
        // function token with the text in the token after it. Other tokens carry no address and
        // are skipped.
        QString address;
        if (token.is(CssToken::Type::url))
            address = token.value;
        else if (token.isNamed(CssToken::Type::function, QLatin1StringView("url")) &&
                 i + 1 < tokens.size())
            address = tokens[i + 1].value;
        else
            continue;
        if (!MailUrlPolicy::safeImageSource(address))
            fail("loads a refused address from CSS", output);
    }
}

// Parses the sanitised text again and checks what a reader would find in it, not what the
// sanitiser meant to write. The walk keeps its own stack of nodes, so deep nesting cannot exhaust
// the call stack.
void checkOutput(const QString& sanitized) {
    const QByteArray output = sanitized.toUtf8();
    GumboOutput* parsed =
        gumbo_parse_with_options(&kGumboDefaultOptions, output.constData(), size_t(output.size()));
    std::vector<const GumboNode*> pending = {parsed->document};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        // Text and comments have neither attributes nor children to look at.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
            continue;
        if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement& element = node->v.element;
            // Foreign content is refused whole, before its tag or attributes are looked at.
            if (element.tag_namespace != GUMBO_NAMESPACE_HTML)
                fail("holds SVG or MathML", output);
            switch (element.tag) {
            case GUMBO_TAG_SCRIPT:
            case GUMBO_TAG_IFRAME:
            case GUMBO_TAG_OBJECT:
            case GUMBO_TAG_EMBED:
            case GUMBO_TAG_BASE:
            case GUMBO_TAG_LINK:
            case GUMBO_TAG_META:
            case GUMBO_TAG_FORM:
            case GUMBO_TAG_VIDEO:
            case GUMBO_TAG_AUDIO:
            case GUMBO_TAG_TEXTAREA:
            case GUMBO_TAG_SELECT:
                fail("holds an element that runs, loads or submits", output);
            default:
                break;
            }
            for (unsigned i = 0; i < element.attributes.length; ++i) {
                const auto* attribute =
                    static_cast<const GumboAttribute*>(element.attributes.data[i]);
                const QByteArray name = QByteArray(attribute->name).toLower();
                if (isLoadingAttribute(attribute->name))
                    fail("holds an attribute that runs or loads", output);
                const QString value = QString::fromUtf8(attribute->value);
                // A bare "#" is accepted as an image source without asking the policy; any other
                // value must pass it.
                if ((name == "src" || name == "background") && value != u"#" &&
                    !MailUrlPolicy::safeImageSource(value))
                    fail("loads a refused image address", output);
                // The policy must give the link back unchanged, so an address that it would still
                // rewrite fails here just like one that it refuses.
                if (name == "href" && MailUrlPolicy::safeLink(value) != value)
                    fail("links to a refused address", output);
                if (name == "style")
                    checkCss(value, output);
                // The mail's own names stay apart from the view's.
                if ((name == "id" || name == "name" || name == "for") &&
                    !value.startsWith(QLatin1String("mail-")))
                    fail("keeps a name of the mail's outside its space", output);
                // Looks for the literal tag anywhere in the output, so a style element written
                // with attributes would not count.
                if (name == "class" && !output.contains("<style>"))
                    fail("keeps classes without a style sheet", output);
            }
            // The parser keeps the sheet as text children of the element; they are joined first,
            // so that a rule split between two nodes is still checked as one.
            if (element.tag == GUMBO_TAG_STYLE) {
                QString sheet;
                for (unsigned i = 0; i < element.children.length; ++i) {
                    const auto* text = static_cast<const GumboNode*>(element.children.data[i]);
                    if (text->type == GUMBO_NODE_TEXT || text->type == GUMBO_NODE_WHITESPACE)
                        sheet += QString::fromUtf8(text->v.text.text);
                }
                checkCss(sheet, output);
                // Filtering a filtered sheet must change nothing. A difference would mean that the
                // written CSS reads otherwise than the filter understood it.
                if (MailCssFilter::filterStyleSheet(sheet, {}) != sheet)
                    fail("has a style sheet that reads back otherwise", output);
            }
        }
        const GumboVector& children = childrenOf(node);
        for (unsigned i = 0; i < children.length; ++i)
            pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
    // Reached only when all checks pass, since fail() ends the process.
    gumbo_destroy_output(&kGumboDefaultOptions, parsed);
}

} // namespace

// The first byte modulo 3 picks the form, so 7 gives form 1, and the bytes after it are the
// content. An empty input has no first byte and is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Bytes that are not UTF-8 become replacement characters here, so the sanitiser is always
    // given valid text.
    const QString rest =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QString html;
    switch (data[0] % 3) {
    case 0:
        html = rest;
        break;
    case 1: {
        // A style sheet and a style attribute, as mail writes them.
        const qsizetype half = rest.size() / 2;
        // The first half goes in raw and may close the style element early, as a hostile mail
        // could. The second half is escaped, so its quotes cannot end the attribute and all of it
        // arrives as CSS. Five characters split into two and three.
        html = QStringLiteral("<html><head><style>") + rest.left(half) +
               QStringLiteral("</style></head><body><p class=\"a b\" id=\"c\" style=\"") +
               rest.mid(half).toHtmlEscaped() + QStringLiteral("\">t</p></body></html>");
        break;
    }
    default: {
        // Declarations may be refused altogether, and then there is nothing to compare. Kept ones
        // must come out of a second pass the same; being refused there counts as a difference too.
        const auto declarations = MailCssFilter::filterDeclarations(rest, {});
        if (declarations && MailCssFilter::filterDeclarations(*declarations, {}) != declarations)
            fail("has declarations that read back otherwise", declarations->toUtf8());
        // The paragraph carries a class, so that the kept sheet and a class attribute are checked
        // together.
        html = QStringLiteral("<style>") + rest + QStringLiteral("</style><p class=x>t</p>");
        break;
    }
    }
    checkOutput(MailHtmlSanitizer(QStringLiteral("https://mail.brindle.test")).sanitize(html));
    return 0;
}
