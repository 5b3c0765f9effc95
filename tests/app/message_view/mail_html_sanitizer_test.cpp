/*
 * Tests the mail sanitiser from the outside and the nesting limiter that runs ahead of the gumbo
 * parser. Tables of short bodies state which text must be gone, which must survive or what the
 * exact output is, while large generated bodies check depth, size, node counts and memory against
 * the limits in ParsedMailHtml. For the limiter, its output is parsed with gumbo directly and the
 * resulting tree is measured, because a bound holds only if the limiter and the parser agree on
 * which elements are open. Helpers feed strings in and take strings or counts out, so the tests
 * share no state beyond constants.
 */
#include <algorithm>
#include <vector>

#include <gumbo.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "message_view/html_nesting_limiter.h"
#include "message_view/mail_html_sanitizer.h"
#include "message_view/parsed_mail_html.h"
#include "support/memory_usage.h"

using namespace brindle;
using namespace brindle::test;

namespace {

const QString kOrigin = QStringLiteral("https://mail.brindle.test");

QString clean(const QString& html) {
    return MailHtmlSanitizer(kOrigin).sanitize(html);
}

// How deep the elements of sanitised (well-formed) output nest.
int nestingDepth(const QString& html) {
    // Void elements have no end tag, so counting one would raise the depth for good. Input that
    // leaves other void elements in the output, such as input or area, needs them added here.
    static const QStringList voids = {"br", "img", "hr", "col", "wbr"};
    int depth = 0;
    int deepest = 0;
    // Relies on "<" standing only at the start of a tag in sanitised output, where text has it
    // escaped. For "<div><b>x</b></div>" the depth goes 1, 2, 1, 0 and the result is 2.
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        const bool end = html.mid(at + 1, 1) == u"/";
        const qsizetype nameStart = at + (end ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && html[nameEnd].isLetterOrNumber())
            ++nameEnd;
        if (voids.contains(html.mid(nameStart, nameEnd - nameStart)))
            continue;
        depth += end ? -1 : 1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// The unit is read as Latin-1, so only plain ASCII markup belongs here.
QString repeated(const char* unit, int times) {
    return QString::fromLatin1(unit).repeated(times);
}

} // namespace

TEST(MailHtmlSanitizer, RemovesWhatCouldRunOrNavigate) {
    // The second column is searched for anywhere in the output and without regard to case, so it
    // has to be a piece that no permitted output of that row contains. In "exp\72 ession" the hex
    // 72 is "r"; the row looks for "ession", which would also catch the word if it came through
    // with its escape intact. "&#106;" is "j", so that link has to be judged after character
    // references are decoded.
    const struct {
        const char* html;
        const char* mustNotContain;
    } hostile[] = {
        {"<p>a</p><script>alert(1)</script>", "alert"},
        {"<SCRIPT src=//evil.example/x.js></SCRIPT>", "evil"},
        {"<svg onload=alert(1)><circle r=4 /></svg>ok", "alert"},
        {"<svg><script>alert(2)</script></svg>", "alert"},
        {"<math><mtext><script>alert(3)</script></mtext></math>", "alert"},
        {"<img src=x onerror=alert(1)>", "onerror"},
        {"<p onclick='x()' OnMouseOver=\"y()\">t</p>", "on"},
        {"<a href=\"javascript:alert(1)\">x</a>", "javascript"},
        {"<a href=\" JaVa\tScRiPt:alert(1)\">x</a>", "alert"},
        {"<a href=\"&#106;avascript:alert(1)\">x</a>", "alert"},
        {"<a href=\"vbscript:msgbox\">x</a>", "vbscript"},
        {"<a href=\"data:text/html,<script>alert(1)</script>\">x</a>", "data:"},
        {"<img src=\"data:text/html;base64,PHNjcmlwdD4=\">", "data:"},
        {"<meta http-equiv=\"refresh\" content=\"0;url=https://evil.example\">", "refresh"},
        {"<base href=\"https://evil.example/\"><a href=x>y</a>", "evil"},
        {"<link rel=stylesheet href=https://evil.example/x.css>", "evil"},
        {"<iframe src=\"https://evil.example\"></iframe>", "iframe"},
        {"<object data=x.swf></object><embed src=x.swf>", "swf"},
        {"<form action=https://evil.example><input name=pw></form>", "evil"},
        {"<div style=\"width:expression(alert(1))\">x</div>", "expression"},
        {"<div style=\"width:exp\\72 ession(alert(1))\">x</div>", "ession"},
        {"<div style=\"background:url(javascript:alert(1))\">x</div>", "javascript"},
        {"<div style=\"behavior:url(x.htc)\">x</div>", "behavior"},
        {"<style>@import url(https://evil.example/x.css); p{color:red}</style>", "import"},
        {"<style>p{background:u\\72l(javascript:alert(1))}</style>", "javascript"},
        {"<style></style><script>alert(1)</script>", "script"},
        {"<style>p{content:\"</style><script>alert(1)</script>\"}</style>", "<script"},
        {"<textarea><script>alert(1)</script></textarea>", "alert"},
        {"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>", "<img"},
        {"<!--<script>alert(1)</script>-->", "alert"},
        {"<img src=\"x\" srcset=\"file:///etc/1x.png 1x\">", "srcset"},
    };
    for (const auto& h : hostile) {
        const QString result = clean(QString::fromUtf8(h.html));
        EXPECT_FALSE(result.contains(QLatin1String(h.mustNotContain), Qt::CaseInsensitive))
            << h.html << "\n  gave " << result.toStdString();
    }
}

TEST(MailHtmlSanitizer, KeepsMailLayoutAndMakesImageAddressesAbsolute) {
    // These rows fix the whole output, including what the parser adds, such as the tbody. An image
    // address with another full address after "#" is replaced by that inner one. A table row that
    // holds only a spacer image becomes a div of the cell's height, capped at 64: 120 gives 64px
    // and 8 stays 8px. HTML parsers drop a newline directly after a pre tag, so the writer has to
    // put one back for the two newlines to survive.
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<p style=\"color:red\">x</p>", "<p style=\"color:red\">x</p>"},
        {"<table border=0 cellpadding=4><tr><td bgcolor=#fff>a</td></tr></table>",
         "<table border=\"0\" cellpadding=\"4\"><tbody><tr><td bgcolor=\"#fff\">a</td></tr>"
         "</tbody></table>"},
        {"<a href=\"mailto:a@b.test\">m</a>", "<a href=\"mailto:a@b.test\">m</a>"},
        {"<img src=\"//cdn.example/a.png\">", "<img src=\"https://cdn.example/a.png\">"},
        {"<img src='/img/a.png'>", "<img src=\"https://mail.brindle.test/img/a.png\">"},
        {"<img src=\"https://t.example/r?u=1#https://cdn.example/b.png\">",
         "<img src=\"https://cdn.example/b.png\">"},
        {"<img src=\"javascript:alert(1)\">", "<img src=\"#\">"},
        {"<img src=\"data:image/png;base64,AAAA\">", "<img src=\"data:image/png;base64,AAAA\">"},
        {"<form><p>x</p></form>", "<div><p>x</p></div>"},
        {"<table><tr><td height=\"120\"><img src=\"spacer-11.gif\"></td></tr></table>",
         "<table><tbody><div style=\"height:64px\"></div></tbody></table>"},
        {"<table><tr><td height=\"8\"><img src=\"/s/SPACER-11.GIF\"></td></tr></table>",
         "<table><tbody><div style=\"height:8px\"></div></tbody></table>"},
        {"<p>a<img src=\"https://x.example/spacer-11.gif\">b</p>", "<p>ab</p>"},
        {"<o:p>office</o:p>", "office"},
        {"<p>5 &lt; 6 &amp; \"q\"&nbsp;</p>", "<p>5 &lt; 6 &amp; \"q\"&nbsp;</p>"},
        {"<pre>\n\nline</pre>", "<pre>\n\nline</pre>"},
        {"<html><head><title>t</title><style>p{margin:0}</style></head><body><p>b</p></body>"
         "</html>",
         "<style>p{margin:0}</style><p>b</p>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clean(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}

// Output must be a fixed point: names that already carry the prefix do not get a second one,
// addresses made absolute stay as they are, and the markup parses back into the same tree. The
// second body brings together the parts that are rewritten, such as ids and their references,
// image maps, srcset lists and the body that turns into a div.
TEST(MailHtmlSanitizer, SanitisingTwiceChangesNothingMore) {
    for (const char* html :
         {"<style>p{color:red}</style><table><tr><td>a<b>b</td></tr></table><p>x<i>y</p>z",
          "<html lang=ko><body bgcolor=#eee id=top class=page><style>.page #m{color:red}</style>"
          "<a href=#m>to</a><p id=m class='x y'>t</p><img src=a.png usemap=#map>"
          "<map name=map><area href=https://x.test/ coords=1,2,3,4></map><picture>"
          "<source srcset='a.webp 1x, b.webp 2x'><img src=c.png></picture><input type=checkbox "
          "id=t checked><label for=t>l</label><svg><text>s</text></svg></body></html>"}) {
        const QString once = clean(QString::fromUtf8(html));
        EXPECT_EQ(clean(once), once) << html;
    }
}

TEST(MailHtmlSanitizer, BoundsNestingAndFormattingRecovery) {
    // 100,000 unclosed tags of each kind: the tree stays within the depth limit.
    for (const char* unit : {"<div>", "<b>", "<span>", "<table><tr><td>", "<p><b id=1>",
                             "<b><div></b>", "<a href=x><b>", "<li><ul>"}) {
        // The text at the very end shows that reaching the limit drops nesting and not the content
        // that follows.
        const QString html = repeated(unit, 100'000) + QStringLiteral("end");
        const QString result = clean(html);
        EXPECT_TRUE(result.contains(QLatin1String("end"))) << unit;
        // The parser adds elements that the input does not have, such as a tbody between table and
        // tr, so the check leaves 8 levels above the limit.
        EXPECT_LE(nestingDepth(result), ParsedMailHtml::kMaxDepth + 8) << unit;
        // Ids grow by their prefix, no more.
        EXPECT_LT(result.size(), 3 * html.size()) << unit;
    }
    // Formatting elements left open and then closed by a block are re-created for each
    // piece of text; past the budget they are ended instead.
    const QString opened = repeated("<b id=1>", 200) + QStringLiteral("<div>") +
                           repeated("<i id=2>", 200) + QStringLiteral("</div>");
    // The input holds 20,000 short blocks of 12 characters, 240,000 in all. The size limit below
    // comes to 100 characters for each block, with all the formatting tags re-created inside it.
    const QString result =
        clean(QStringLiteral("<div>") + opened + repeated("<div>x</div>", 20'000));
    EXPECT_LT(result.size(), 2'000'000);
    // Each "x" must still stand directly between two tags, so none was lost or merged with its
    // neighbour.
    EXPECT_EQ(result.count(QLatin1String(">x<")), 20'000);
}

TEST(MailHtmlSanitizer, TagSoupStaysBoundedAndInert) {
    // Tag soup from a fixed seed: tags that imply ends, re-create formatting, open
    // tables and foreign content, in random order and without closing most of them.
    const QStringList pieces = {"<div>",
                                "</div>",
                                "<p>",
                                "</p>",
                                "<b>",
                                "</b>",
                                "<i class=x>",
                                "</i>",
                                "<a href=#>",
                                "</a>",
                                "<font color=red>",
                                "<table>",
                                "<tr>",
                                "<td>",
                                "</td>",
                                "</table>",
                                "<li>",
                                "<ul>",
                                "</ul>",
                                "<span>",
                                "</span>",
                                "<svg><g>",
                                "</svg>",
                                "<math>",
                                "<select><option>",
                                "<textarea>",
                                "</textarea>",
                                "<!--",
                                "-->",
                                "<style>",
                                "</style>",
                                "<script>",
                                "</script>",
                                "<h1>",
                                "<h2>",
                                "<pre>",
                                "<nobr>",
                                "<button>",
                                "<form>",
                                "<img src=x onerror=alert(1)>",
                                "<p title='a>b'>",
                                "<caption>",
                                "<object>",
                                "text ",
                                "<br/>",
                                "</br>",
                                "<template>",
                                "&amp;",
                                "<",
                                ">",
                                "\"",
                                "<b/>",
                                "<div/>"};
    // A fixed seed makes each run build the same soup. The unsigned product wraps at 32 bits by
    // definition, and the upper bits are used because the low bits of such a generator repeat
    // quickly. The first call gives 21468, and with 53 pieces 21468 % 53 = 3 selects "</p>".
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    // The seed runs on from round to round, so every round gets a different stretch of the
    // sequence. To repeat a failing round, the rounds before it have to be generated too, and
    // adding or removing a piece changes all of them.
    for (int round = 0; round < 200; ++round) {
        QString html;
        for (int i = 0; i < 3000; ++i)
            html += pieces[next() % pieces.size()];
        const QString result = clean(html);
        EXPECT_LE(nestingDepth(result), ParsedMailHtml::kMaxDepth + 8) << round;
        // Style sheets may hold the soup as CSS text, with "<" escaped.
        QString markup = result;
        // The match is lazy so that it stops at the first end tag. A greedy one would run from the
        // first sheet to the last and take the markup between them out of the checks below.
        markup.remove(QRegularExpression(QStringLiteral("<style>.*?</style>"),
                                         QRegularExpression::DotMatchesEverythingOption));
        EXPECT_FALSE(markup.contains(QLatin1String("<script"))) << round;
        EXPECT_FALSE(markup.contains(QLatin1String("onerror="))) << round;
        EXPECT_FALSE(markup.contains(QLatin1String("<svg"))) << round;
        // The writer puts attribute values in quotes, so an unquoted src can only mean that input
        // was copied through unparsed.
        EXPECT_FALSE(markup.contains(QLatin1String("<img src=x"))) << round;
    }
}

// The input is 21 characters a unit, 2.1 million in all, and is built before the first reading, so
// its own memory is not part of the growth. The peak is reset first, since otherwise an earlier,
// larger test could hide what this one uses.
TEST(MailHtmlSanitizer, HundredThousandNestedTagsStayUnderSixtyFourMegabytes) {
    const QString html = repeated("<div><b><font size=2>", 100'000) + QStringLiteral("deep");
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    const QString result = clean(html);
    const qint64 used = peakResidentBytes() - before;
    EXPECT_TRUE(result.contains(QLatin1String("deep")));
    // A reading of zero would mean that nothing was measured, and the comparison below would then
    // say nothing.
    EXPECT_GT(before, 0);
    // Where resident size is not a usable measure only this bound is skipped; the text check above
    // still applies.
    if (kResidentSizeIsMeasured) {
        EXPECT_LT(used, 64LL * 1024 * 1024) << used / (1024 * 1024) << " MB";
    }
}

TEST(MailHtmlSanitizer, CutsBodiesOverTheSizeCap) {
    const QString paragraph = QStringLiteral("<p>이 문단은 한글과 English를 섞어 씁니다.</p>");
    const qsizetype bytes10MiB = 10 * 1024 * 1024;
    // The division rounds down, so one more paragraph makes sure that the body is longer than 10
    // MiB.
    const QString html = paragraph.repeated(bytes10MiB / paragraph.toUtf8().size() + 1);
    const QString result = clean(html);
    // Sizes are compared in UTF-8 bytes, the unit of the cap. A Hangul syllable takes three bytes
    // but is one QChar, so the string's own length would come out far too low.
    const qsizetype bytes = result.toUtf8().size();
    // The output may pass the cap by a few bytes, because the paragraph that was cut still gets
    // its end tag. The lower bound makes sure that the cut falls close to the cap and does not
    // throw away much more than it must.
    EXPECT_LE(bytes, ParsedMailHtml::kMaxInputBytes + 16);
    EXPECT_GT(bytes, ParsedMailHtml::kMaxInputBytes - 1024);
    EXPECT_TRUE(result.startsWith(paragraph));
    // A cut through the middle of a multi-byte character would decode to the replacement
    // character, so the cut has to fall between characters.
    EXPECT_FALSE(result.contains(QChar::ReplacementCharacter));
}

// Each part of this body could mislead a simple scan for tags: a ">" inside a quoted value, a "<"
// and a "<div>" inside script text, an li that the next li ends, and a div inside a comment.
// Nothing may be inserted or lost except the comment.
TEST(HtmlNestingLimiter, PassesOrdinaryMarkupUnchanged) {
    const QByteArray html =
        "<!doctype html><html><body><table><tr><td><p>a<b>b</b><br>"
        "<a href='x>y'>l</a><!-- <div> --></td><td>c</td></tr></table>"
        "<script>if (a < b) document.write('<div>')</script><ul><li>1<li>2</ul></body></html>";
    EXPECT_EQ(
        HtmlNestingLimiter::limit(html, {ParsedMailHtml::kMaxDepth, ParsedMailHtml::kMaxClones}),
        QByteArray(html).replace("<!-- <div> -->", ""));
}

namespace {

// The lists do not own their strings; they point to arrays that live as long as the call they are
// written in. Rows are therefore written inside the call to expectRows and should not be stored.
struct Row {
    const char* html;
    std::initializer_list<const char*> absent;
    std::initializer_list<const char*> present;
};

// The two lists are matched differently: absent text is searched for without regard to case, so
// that "SHARE" would count as "share", while present text must match exactly. An empty list makes
// no claim, so a row can test one side only.
void expectRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        const QString result = clean(QString::fromUtf8(row.html));
        for (const char* text : row.absent)
            EXPECT_FALSE(result.contains(QString::fromUtf8(text), Qt::CaseInsensitive))
                << row.html << "\n  kept " << text << "\n  in " << result.toStdString();
        for (const char* text : row.present)
            EXPECT_TRUE(result.contains(QString::fromUtf8(text)))
                << row.html << "\n  lost " << text << "\n  in " << result.toStdString();
    }
}

} // namespace

TEST(MailHtmlSanitizer, ForeignContentKeepsItsTextAndEndsWhereParsersEndIt) {
    // Elements of svg and math go, but their text stays, except for script, style and title inside
    // svg. A tag such as p or b ends foreign content even when svg was never closed, so what
    // follows must come out as ordinary HTML. Character data sections count as text only inside
    // foreign content, where "a<b&c" becomes "a&lt;b&amp;c". In the last row the style element
    // belongs to svg, so its content is markup: the img is a real element and loses its handler.
    expectRows({
        {"<p>a<svg><text>inside svg</text></svg>b</p>",
         {"<svg", "<text"},
         {"inside svg", "a", "b"}},
        {"<math><mi>x</mi><mo>=</mo><mn>2</mn></math>", {"<math", "<mi"}, {"x", "=", "2"}},
        {"<svg><g><p>after an unclosed svg</p><div>and more</div>",
         {"<g"},
         {"<p>after an unclosed svg</p>", "<div>and more</div>"}},
        {"<math><b>bold after math</b>", {}, {"<b>bold after math</b>"}},
        {"<svg><foreignObject><div>in foreign object</div></foreignObject></svg>",
         {},
         {"<div>in foreign object</div>"}},
        {"<svg><a xlink:href=\"javascript:alert(1)\"><text>link text</text></a></svg>",
         {"javascript", "alert"},
         {"link text"}},
        {"<svg><script>alert(1)</script><style>p{color:red}</style><title>tip</title></svg>ok",
         {"alert", "color:red", "tip"},
         {"ok"}},
        {"<svg><![CDATA[section text]]></svg>", {"[CDATA", "]]"}, {"section text"}},
        {"<svg><text><![CDATA[a<b&c]]></text></svg>", {"<b"}, {"a&lt;b&amp;c"}},
        // gumbo aborted the whole process on this one.
        {"<table><math><mi><![CDATA[c]]>e</mi></math></table>", {"[CDATA"}, {"ce"}},
        {"<svg><style><img src=x onerror=alert(1)></style></svg>", {"onerror", "alert"}, {"<img"}},
    });
}

namespace {

// The document itself has depth 0 and is counted as a node, as are text nodes. The attribute
// fields differ in scope: mostAttributes is the highest number on a single element, attributes is
// the sum over the tree.
struct ParsedShape {
    int depth = 0;
    qsizetype nodes = 0;
    qsizetype mostAttributes = 0;
    qsizetype attributes = 0;
};

// The shape of the tree that gumbo builds from the limiter's output.
ParsedShape parsedShape(const QByteArray& html) {
    GumboOptions options = kGumboDefaultOptions;
    // Zero keeps gumbo from storing parse errors, which these broken inputs would otherwise
    // produce in great numbers.
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, html.constData(), size_t(html.size()));
    ParsedShape shape;
    // An explicit stack takes the place of recursion, so a tree that came out far too deep gives a
    // failed check and not an overflow of the call stack. The visiting order does not matter,
    // since only maxima and sums are taken.
    std::vector<std::pair<const GumboNode*, int>> pending = {{output->document, 0}};
    while (!pending.empty()) {
        // The binding is a copy, as it must be: the entry it comes from is removed on the next
        // line, and later pushes may move the vector's storage.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        ++shape.nodes;
        shape.depth = std::max(shape.depth, depth);
        // The node's content is a union, so its type has to be known before a member is read.
        // Other nodes are counted but not descended into.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
            continue;
        const GumboVector& children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children
                                                                        : node->v.element.children;
        if (node->type == GUMBO_NODE_ELEMENT) {
            shape.mostAttributes =
                std::max(shape.mostAttributes, qsizetype(node->v.element.attributes.length));
            shape.attributes += node->v.element.attributes.length;
        }
        for (unsigned i = 0; i < children.length; ++i)
            pending.push_back({static_cast<const GumboNode*>(children.data[i]), depth + 1});
    }
    // The tree is released only after the walk. The shape holds nothing but numbers, so it can
    // outlive the nodes.
    gumbo_destroy_output(&options, output);
    return shape;
}

// The values are matched by position: depth, re-created formatting elements, nodes, attributes on
// one element, attributes in total. Swapping two would still compile.
const HtmlNestingLimiter::Limits kLimits = {
    ParsedMailHtml::kMaxDepth, ParsedMailHtml::kMaxClones, ParsedMailHtml::kMaxNodes,
    ParsedMailHtml::kMaxAttributesPerElement, ParsedMailHtml::kMaxAttributes};

} // namespace

// The units mix foreign tags with the two things that lead back to HTML: tags that end foreign
// content, such as p, "</br>" or a font with a color, and elements whose content is HTML again,
// such as foreignObject, desc, mtext or annotation-xml with an HTML encoding. If the limiter
// judged one of them differently from gumbo, its count of open elements would drift a little with
// each of the 5,000 repeats and the tree would end up far beyond the limit.
TEST(HtmlNestingLimiter, KeepsTheParsersTreeWithinTheDepthLimitInForeignContentToo) {
    for (const char* unit : {"<svg>",
                             "<svg><g>",
                             "<math><mi>",
                             "<svg><foreignObject>",
                             "<svg><foreignObject><div>",
                             "<math><mtext><b>",
                             "<svg><desc><svg>",
                             "<math><annotation-xml encoding=text/html><div>",
                             "<math><annotation-xml><svg>",
                             "<svg><title><p>",
                             "<svg><g></p>",
                             "<svg><g></br>",
                             "<b><svg><i>",
                             "<table><svg><tr>",
                             "<svg><font color=red>",
                             "<math><mi><mglyph>",
                             "<svg><![CDATA[x]]><g>",
                             "<svg><g/><a>",
                             "<svg><style><g>",
                             "<p><svg><b></svg>"}) {
        const QByteArray html = QByteArray(unit).repeated(5'000) + "end";
        const QByteArray limited = HtmlNestingLimiter::limit(html, kLimits);
        // The limiter must not reach its bound by cutting off the rest of the mail.
        EXPECT_TRUE(limited.endsWith("end")) << unit;
        EXPECT_LE(parsedShape(limited).depth, ParsedMailHtml::kMaxDepth + 4) << unit;
    }
}

TEST(HtmlNestingLimiter, CapsAttributesAndNodesBeforeTheParserSeesThem) {
    QByteArray manyAttributes = "<p";
    for (int i = 0; i < 200'000; ++i)
        manyAttributes += " a" + QByteArray::number(i);
    const ParsedShape one =
        parsedShape(HtmlNestingLimiter::limit(manyAttributes + " title=x/>after", kLimits));
    // Equality and not an upper bound: the first attributes up to the cap are kept, and only the
    // surplus is dropped.
    EXPECT_EQ(one.mostAttributes, ParsedMailHtml::kMaxAttributesPerElement);

    QByteArray wide = "<i";
    // Each value is a quoted ">", so a scan that took it for the end of the tag would turn the
    // remaining attributes into text.
    for (int i = 0; i < ParsedMailHtml::kMaxAttributesPerElement; ++i)
        wide += " b" + QByteArray::number(i) + "='>'";
    // Each element is exactly at its own cap, so only the total over all 10,000 elements can do
    // the cutting here.
    const QByteArray wideText = (wide + ">x</i>").repeated(10'000) + "end";
    const QByteArray wideLimited = HtmlNestingLimiter::limit(wideText, kLimits);
    // Once the total is used up, elements still pass with their end tags, only without attributes.
    EXPECT_TRUE(wideLimited.endsWith("x</i>end"));
    EXPECT_EQ(parsedShape(wideLimited).attributes, ParsedMailHtml::kMaxAttributes);

    // Bare tags, stray end tags that make elements, comments and split text: past the
    // budget only text goes on.
    for (const char* unit : {"<p>", "</p>", "</br>", "<!---->", "a</x>", "<td>", "<b></b>"}) {
        // The repeat count lies 100,000 above the node limit, so the budget runs out whatever a
        // unit turns into, as long as each one makes a node.
        const QByteArray html =
            QByteArray(unit).repeated(ParsedMailHtml::kMaxNodes + 100'000) + "end";
        const QByteArray limited = HtmlNestingLimiter::limit(html, kLimits);
        EXPECT_TRUE(limited.endsWith("end")) << unit;
        // The parser supplies nodes of its own, such as the document, html, head and body, and the
        // text at the end adds another; the 16 leaves room for them.
        EXPECT_LE(parsedShape(limited).nodes, ParsedMailHtml::kMaxNodes + 16) << unit;
    }
}
TEST(MailHtmlSanitizer, CssLoadsOnlyImagesFromAllowedAddresses) {
    // Whether an address may stay depends on the property as well as on the address. Backgrounds
    // and list markers keep an https image, while filter, clip-path, cursor, content and custom
    // properties lose theirs, even if the value comes back through var(). An address must also be
    // judged when its closing bracket is missing, since a browser closes it at the end of the
    // input and loads it all the same.
    expectRows({
        {"<p style=\"filter:url(https://x.test/f.svg#a);color:red\">t</p>",
         {"f.svg"},
         {"color:red"}},
        {"<p style=\"clip-path:url(https://x.test/c.svg#a)\">t</p>", {"c.svg"}, {">t<"}},
        {"<style>@font-face{font-family:x;src:url(https://x.test/f.woff)}p{color:red}</style>",
         {"font-face", "f.woff"},
         {"p{color:red}"}},
        {"<p style=\"background-image:image-set('file:///etc/x.png' 1x)\">t</p>", {"file:"}, {}},
        {"<p style=\"background-image:-webkit-image-set(url(file:///x.png) 1x)\">t</p>",
         {"file:"},
         {}},
        {"<p style=\"background:src(file:///x.png)\">t</p>", {"file:"}, {}},
        {"<p style=\"background:url(file:///etc/x.png\">t</p>", {"file:"}, {}},
        {"<style>p{background:url(file:///etc/x.png</style>", {"file:"}, {}},
        {"<p style='background:url(\"file:///etc/x.png\\\"\")'>t</p>", {"file:"}, {}},
        {"<style>@supports (display:grid){p{color:red}}@namespace x url(y);"
         "@page{margin:0}</style>",
         {"@supports", "@namespace", "@page"},
         {}},
        {"<style>@media (max-width:600px){.a{width:100%!important}}</style><p class=a>t</p>",
         {},
         {"@media (max-width:600px){"}},
        {"<p style=\"background:url(https://x.test/bg.png) no-repeat\">t</p>",
         {},
         {"https://x.test/bg.png"}},
        {"<p style=\"list-style-image:url(https://x.test/dot.png)\">t</p>",
         {},
         {"https://x.test/dot.png"}},
        {"<p style=\"cursor:url(https://x.test/c.cur),auto;content:url(https://x.test/i.png)\">",
         {"c.cur", "i.png"},
         {}},
        {"<p style=\"--u:url(https://x.test/v.svg);background:var(--u)\">t</p>", {"v.svg"}, {}},
    });
}

TEST(MailHtmlSanitizer, ImageAddressesAreJudgedAsABrowserReadsThem) {
    // Browsers strip spaces around an address, remove tabs and newlines within it and read a
    // backslash as a slash. So "fi", newline, "le:" is the file scheme, and a tab followed by
    // "/\host/x.png" is "//host/x.png", which comes out with https. An address that starts with
    // two backslashes names a network share on Windows and is dropped. In the CSS row the
    // backslashes are escaped for C++ and again for CSS, and two remain in front of the host.
    expectRows({
        {"<img src=\"\\\\host\\share\\x.png\">", {"share", "host"}, {}},
        {"<img src=\" \\\\host\\share\\x.png\">", {"share", "host"}, {}},
        {"<img src=\"\t/\\host/x.png\">", {"\t"}, {"https://host/x.png"}},
        {"<div style=\"background:url('\\\\\\\\host\\\\share\\\\x.png')\">t</div>", {"share"}, {}},
        {"<img src=\" file:///etc/x.png\">", {"file:"}, {}},
        {"<img src=\"fi\nle:///etc/x.png\">", {"le:"}, {}},
        {"<table background=\"\\\\host\\share\\x.png\"><tr><td>t</td></tr></table>", {"share"}, {}},
    });
}

// Fixed and sticky positions become static, in any letter case and with the vendor prefix, in
// attributes as well as in sheets. The z-index is clamped to the range from -100 to 100:
// 2147483647 gives 100 and -99999 gives -100.
TEST(MailHtmlSanitizer, FixedOverlaysBecomeStaticAndStackingIsCapped) {
    expectRows({
        {"<div style=\"position:fixed;top:0;left:0;width:100%;height:100%;opacity:0.01;"
         "z-index:2147483647\"><a href=\"https://x.test\">x</a></div>",
         {"fixed", "2147483647"},
         {"position:static", "z-index:100"}},
        {"<style>.o{position:-webkit-sticky;position:STICKY;z-index:-99999}</style><p "
         "class=o>t</p>",
         {"sticky", "99999"},
         {"position:static", "z-index:-100"}},
    });
}

TEST(MailHtmlSanitizer, KeepsWhatOrdinaryMailShows) {
    // Candidates in a srcset are judged one by one, so a refused one does not take its neighbours
    // with it. The comma inside a data address is not a separator, and the empty entry from ",,"
    // disappears. The body turns into a div, with bgcolor and text written as CSS;
    // "red;position:fixed" is refused there because it would bring in a second declaration. Of the
    // inputs only the checkbox stays, which menus made without script depend on.
    expectRows({
        {"<img src=\"https://x.test/m.png\" usemap=\"#m\"><map name=\"m\"><area shape=\"rect\" "
         "coords=\"0,0,10,10\" href=\"https://x.test/a\" alt=\"A\" target=\"_blank\"></map>",
         {},
         {"usemap=\"#mail-m\"", "<map name=\"mail-m\">", "<area ", "coords=\"0,0,10,10\"",
          "href=\"https://x.test/a\"", "target=\"_blank\""}},
        {"<map name=m><area href=\"javascript:alert(1)\" shape=default></map>", {"javascript"}, {}},
        {"<img src=\"a.png\" srcset=\"https://x.test/a2.png 2x, javascript:alert(1) 3x\">",
         {"javascript"},
         {"srcset=\"https://x.test/a2.png 2x\""}},
        {"<picture><source srcset=\"https://x.test/w.webp\" type=\"image/webp\">"
         "<img src=\"https://x.test/a.png\"></picture>",
         {},
         {"<picture>", "<source srcset=\"https://x.test/w.webp\" type=\"image/webp\">"}},
        {"<picture><source srcset=\"file:///x.webp\"><img src=a.png></picture>", {"file:"}, {}},
        {"<img srcset=\"data:image/png;base64,AAAA 2x,, https://x.test/b.png 3x\">",
         {},
         {"srcset=\"data:image/png;base64,AAAA 2x, https://x.test/b.png 3x\""}},
        {"<a href=\"https://x.test\" target=\"_blank\" rel=\"noopener noreferrer\" role=\"button\" "
         "aria-label=\"Open\">o</a>",
         {},
         {"target=\"_blank\"", "rel=\"noopener noreferrer\"", "role=\"button\"",
          "aria-label=\"Open\""}},
        {"<a href=\"https://x.test\" target=\"frame1\" rel=\"prefetch\">o</a>",
         {"frame1", "prefetch"},
         {}},
        {"<html lang=\"ko\"><body bgcolor=\"#eeeeee\" text=\"#333333\" style=\"margin:0\">"
         "<p>b</p></body></html>",
         {},
         {"lang=\"ko\"", "background-color:#eeeeee", "color:#333333", "<p>b</p></div>"}},
        {"<body background=\"https://x.test/bg.png\" bgcolor=\"red;position:fixed\"><p>b</p>",
         {"fixed"},
         {"https://x.test/bg.png"}},
        {"<video src=\"https://x.test/v.mp4\" poster=\"p.png\"><source "
         "src=\"https://x.test/v.webm\">"
         "<a href=\"https://x.test/watch\">Watch the video</a></video>",
         {"v.mp4", "v.webm", "<video"},
         {"<a href=\"https://x.test/watch\">Watch the video</a>"}},
        {"<style>.menu{display:none}#t:checked~.menu{display:block}</style>"
         "<input type=\"checkbox\" id=\"t\"><label for=\"t\">Menu</label><div "
         "class=\"menu\">Items</div>",
         {},
         {"<input type=\"checkbox\" id=\"mail-t\">", "<label for=\"mail-t\">",
          "#mail-t:checked~.mail-menu{display:block}", "class=\"mail-menu\""}},
        {"<input type=\"text\" name=\"pw\" value=\"x\"><input type=\"image\" "
         "src=\"https://x.test/i\">",
         {"<input"},
         {}},
    });
}

TEST(MailHtmlSanitizer, TheMailsOwnNamesCannotReachTheViews) {
    // References have to move with the names they point to, so "#sec" becomes "#mail-sec" just
    // like the anchor's name, and a list of ids is prefixed word by word. Ids are always kept
    // under their new name, but classes only when the mail has a style sheet: in the last row "x"
    // stays although no rule uses it, and the class of the body stays although the sheet comes
    // after it.
    expectRows({
        {"<div id=\"Brindle-root\" class=\"x\">t</div>",
         {"id=\"Brindle-root\"", "class="},
         {"id=\"mail-Brindle-root\""}},
        {"<style>.x{color:red}#y{color:blue}.a .b:not(.c){margin:0}</style>"
         "<p class=\"x  b\" id=\"y\">t</p>",
         {},
         {".mail-x{color:red}", "#mail-y{color:blue}", ".mail-a .mail-b:not(.mail-c){margin:0}",
          "class=\"mail-x mail-b\"", "id=\"mail-y\""}},
        {"<a href=\"#sec\">go</a><a name=\"sec\">S</a><td headers=\"h1 h2\">",
         {},
         {"href=\"#mail-sec\"", "name=\"mail-sec\""}},
        {"<p aria-labelledby=\"l1 l2\">t</p>", {}, {"aria-labelledby=\"mail-l1 mail-l2\""}},
        {"<body class=\"page\" id=\"top\" bgcolor=\"#ffffff\"><p class=\"x\">text</p></body>",
         {"class="},
         {"<div id=\"mail-top\" style=\"background-color:#ffffff\"><p>text</p></div>"}},
        {"<body class=\"page\"><style>.page p{margin:0}</style><p class=\"x\">text</p></body>",
         {},
         {"<div class=\"mail-page\"><style>.mail-page p{margin:0}</style><p class=\"mail-x\">"}},
    });
}

// Markup on which gumbo aborts or leaks never reaches it: comments and all doctypes
// but a leading one go before it, and a CDATA opener inside raw text turns into text.
TEST(HtmlNestingLimiter, PassesNoCommentDoctypeOrCDataOpenerOutsideForeignContent) {
    // The first doctype counts as leading even with a comment before it; the second one goes.
    // "<!x>", "<?y>" and "</ z>" are all comments to an HTML parser, which leaves "abcde" from
    // that row. A CDATA section disappears inside a table, becomes escaped text inside svg, and in
    // a style element only its "<" is escaped. A tag that the input ends within is dropped whole,
    // so the last row leaves just "a".
    const struct {
        const char* html;
        const char* limited;
    } rows[] = {
        {" <!-- c --><!DOCTYPE html><!doctype x>a", " <!DOCTYPE html>a"},
        {"<noscript></foo><!DOCTYPE html>a", "<noscript></foo>a"},
        {"a<!-- c -->b<!x>c<?y>d</ z>e", "abcde"},
        {"<table><![CDATA[c]]>e", "<table>e"},
        {"<style><![CDATA[p{}]]></style>", "<style>&lt;![CDATA[p{}]]></style>"},
        {"<svg><![CDATA[a<b]]></svg>", "<svg>a&lt;b</svg>"},
        {"a<p title=\"<![CDATA[", "a"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HtmlNestingLimiter::limit(row.html, kLimits), QByteArray(row.limited))
            << row.html;
}
