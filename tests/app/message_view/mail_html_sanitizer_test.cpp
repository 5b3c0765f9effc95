#include <QRegularExpression>

#include <gtest/gtest.h>

#include "message_view/html_nesting_limiter.h"
#include "message_view/mail_html_sanitizer.h"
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
    static const QStringList voids = {"br", "img", "hr", "col", "wbr"};
    int depth = 0;
    int deepest = 0;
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

QString repeated(const char* unit, int times) {
    return QString::fromLatin1(unit).repeated(times);
}

} // namespace

TEST(MailHtmlSanitizer, RemovesWhatCouldRunOrNavigate) {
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
        {"<img src=\"x\" srcset=\"https://evil.example/1x.png 1x\">", "srcset"},
    };
    for (const auto& h : hostile) {
        const QString result = clean(QString::fromUtf8(h.html));
        EXPECT_FALSE(result.contains(QLatin1String(h.mustNotContain), Qt::CaseInsensitive))
            << h.html << "\n  gave " << result.toStdString();
    }
}

TEST(MailHtmlSanitizer, KeepsMailLayoutAndMakesImageAddressesAbsolute) {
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

TEST(MailHtmlSanitizer, SanitisingTwiceChangesNothingMore) {
    const QString once = clean(QStringLiteral(
        "<style>p{color:red}</style><table><tr><td>a<b>b</td></tr></table><p>x<i>y</p>z"));
    EXPECT_EQ(clean(once), once);
}

TEST(MailHtmlSanitizer, BoundsNestingAndFormattingRecovery) {
    // 100,000 unclosed tags of each kind: the tree stays within the depth limit.
    for (const char* unit : {"<div>", "<b>", "<span>", "<table><tr><td>", "<p><b id=1>",
                             "<b><div></b>", "<a href=x><b>", "<li><ul>"}) {
        const QString html = repeated(unit, 100'000) + QStringLiteral("end");
        const QString result = clean(html);
        EXPECT_TRUE(result.contains(QLatin1String("end"))) << unit;
        EXPECT_LE(nestingDepth(result), MailHtmlSanitizer::kMaxDepth + 8) << unit;
        EXPECT_LT(result.size(), 2 * html.size()) << unit;
    }
    // Formatting elements left open and then closed by a block are re-created for each
    // piece of text; past the budget they are ended instead.
    const QString opened = repeated("<b id=1>", 200) + QStringLiteral("<div>") +
                           repeated("<i id=2>", 200) + QStringLiteral("</div>");
    const QString result =
        clean(QStringLiteral("<div>") + opened + repeated("<div>x</div>", 20'000));
    EXPECT_LT(result.size(), 2'000'000);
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
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 200; ++round) {
        QString html;
        for (int i = 0; i < 3000; ++i)
            html += pieces[next() % pieces.size()];
        const QString result = clean(html);
        EXPECT_LE(nestingDepth(result), MailHtmlSanitizer::kMaxDepth + 8) << round;
        // Style sheets may hold the soup as CSS text, with "<" escaped.
        QString markup = result;
        markup.remove(QRegularExpression(QStringLiteral("<style>.*?</style>"),
                                         QRegularExpression::DotMatchesEverythingOption));
        EXPECT_FALSE(markup.contains(QLatin1String("<script"))) << round;
        EXPECT_FALSE(markup.contains(QLatin1String("onerror="))) << round;
        EXPECT_FALSE(markup.contains(QLatin1String("<svg"))) << round;
        EXPECT_FALSE(markup.contains(QLatin1String("<img src=x"))) << round;
    }
}

TEST(MailHtmlSanitizer, HundredThousandNestedTagsStayUnderSixtyFourMegabytes) {
    const QString html = repeated("<div><b><font size=2>", 100'000) + QStringLiteral("deep");
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    const QString result = clean(html);
    const qint64 used = peakResidentBytes() - before;
    EXPECT_TRUE(result.contains(QLatin1String("deep")));
    EXPECT_GT(before, 0);
    EXPECT_LT(used, 64LL * 1024 * 1024) << used / (1024 * 1024) << " MB";
}

TEST(MailHtmlSanitizer, CutsBodiesOverTheSizeCap) {
    const QString paragraph = QStringLiteral("<p>이 문단은 한글과 English를 섞어 씁니다.</p>");
    const qsizetype bytes10MiB = 10 * 1024 * 1024;
    const QString html = paragraph.repeated(bytes10MiB / paragraph.toUtf8().size() + 1);
    const QString result = clean(html);
    const qsizetype bytes = result.toUtf8().size();
    EXPECT_LE(bytes, MailHtmlSanitizer::kMaxInputBytes + 16);
    EXPECT_GT(bytes, MailHtmlSanitizer::kMaxInputBytes - 1024);
    EXPECT_TRUE(result.startsWith(paragraph));
    EXPECT_FALSE(result.contains(QChar::ReplacementCharacter));
}

TEST(HtmlNestingLimiter, PassesOrdinaryMarkupUnchanged) {
    const QByteArray html =
        "<!doctype html><html><body><table><tr><td><p>a<b>b</b><br>"
        "<a href='x>y'>l</a><!-- <div> --></td><td>c</td></tr></table>"
        "<script>if (a < b) document.write('<div>')</script><ul><li>1<li>2</ul></body></html>";
    EXPECT_EQ(HtmlNestingLimiter::limit(
                  html, {MailHtmlSanitizer::kMaxDepth, MailHtmlSanitizer::kMaxClones}),
              html);
}
