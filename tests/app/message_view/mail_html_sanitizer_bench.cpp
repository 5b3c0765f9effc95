// Benchmarks of the mail HTML sanitiser (label bench, run with `scripts/test -L bench`).
// They print time and peak memory; the worst bodies also check the stated memory bound.
#include <cstdio>

#include <malloc.h>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "message_view/mail_html_sanitizer.h"
#include "support/memory_usage.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// A table-laid newsletter as mailing tools write it: inline styles, nested tables,
// images, tracking links, spacer rows and a style sheet, repeated to `bytes`.
QString newsletter(qsizetype bytes) {
    const QString head = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Weekly</title><style>"
        "body{margin:0;padding:0}.btn{background:#0a66c2;color:#fff;border-radius:4px}"
        "@media (max-width:600px){.col{width:100%!important}}</style></head>"
        "<body style=\"margin:0\"><center><table width=\"600\" cellpadding=\"0\" "
        "cellspacing=\"0\" border=\"0\" align=\"center\">");
    const QString story = QStringLiteral(
        "<tr><td height=\"12\"><img src=\"https://cdn.example/spacer-11.gif\" width=\"1\" "
        "height=\"12\"></td></tr><tr><td class=\"col\" style=\"padding:16px 24px;font-family:"
        "Arial,sans-serif;font-size:15px;line-height:1.6;color:#333\"><table width=\"100%\">"
        "<tr><td width=\"180\"><a href=\"https://t.example/c?u=%1\"><img src=\"//cdn.example/"
        "story-%1.jpg\" width=\"160\" alt=\"기사 사진\" style=\"display:block;border:0\"></a>"
        "</td><td valign=\"top\"><h2 style=\"margin:0 0 8px;font-size:20px\">이번 주 소식 %1"
        "</h2><p style=\"margin:0 0 12px\">새 기능과 업데이트를 소개합니다. We shipped faster "
        "search, <b>better</b> previews and <i>fewer</i> clicks &amp; more.</p><a class=\"btn\" "
        "href=\"https://t.example/r?id=%1\" onclick=\"track(%1)\" style=\"padding:8px 16px;"
        "text-decoration:none\">자세히 보기</a></td></tr></table></td></tr>");
    QString html = head;
    const qsizetype storyBytes = story.arg(0).toUtf8().size();
    for (qsizetype i = 0; i < bytes / storyBytes; ++i)
        html += story.arg(i);
    return html + QStringLiteral("</table></center></body></html>");
}

// Gives the peak resident growth in bytes.
qint64 measure(const char* name, const QString& html) {
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    QElapsedTimer timer;
    timer.start();
    const QString result = sanitizeMailHtml(html);
    const qint64 elapsed = timer.elapsed();
    const qint64 peak = peakResidentBytes() - before;
    std::printf("%-34s input %6.2f MB  output %6.2f MB  %6lld ms  peak +%6.1f MB\n", name,
                html.toUtf8().size() / 1048576.0, result.toUtf8().size() / 1048576.0,
                static_cast<long long>(elapsed), peak / 1048576.0);
    return peak;
}

} // namespace

TEST(MailHtmlSanitizerBench, NewslettersAndHostileNesting) {
    // The small cases first, while the process holds little memory to reuse.
    for (const char* unit : {"<div>", "<b>", "<font size=2>", "<table><tr><td>"}) {
        measure(QStringLiteral("100,000 nested %1").arg(QLatin1String(unit)).toUtf8().constData(),
                QString::fromLatin1(unit).repeated(100'000) + QStringLiteral("x"));
    }
    for (qsizetype megabytes : {1, 3, 6})
        measure(QStringLiteral("newsletter %1 MB").arg(megabytes).toUtf8().constData(),
                newsletter(megabytes * 1024 * 1024));
    measure("10 MB of paragraphs (capped)",
            QStringLiteral("<p>문단 paragraph</p>").repeated(10 * 1024 * 1024 / 26));
}

// The worst bodies for the parser's memory and time, each at the 8 MiB cap: bare tags,
// attributes up to both caps, one element with 200,000 attributes, split text, comments,
// the elements that mail really repeats, and CSS. The stated bound is 300 MB over the
// input.
TEST(MailHtmlSanitizerBench, WorstBodiesStayWithinTheMemoryBound) {
    constexpr qint64 kBound = 300LL * 1024 * 1024;
    const qsizetype size = 8 * 1024 * 1024;
    QByteArray wide = "<p";
    for (int i = 0; i < 64; ++i)
        wide += " a" + QByteArray::number(i);
    QByteArray widest = "<p";
    for (int i = 0; i < 200'000; ++i)
        widest += " a" + QByteArray::number(i);
    const struct {
        const char* name;
        QByteArray unit;
        QByteArray before = {};
        QByteArray after = {};
    } bodies[] = {
        {"bare <p>", "<p>"},
        {"<p> with three attributes", "<p a=1 b=2 c=3>"},
        {"<p> with 64 attributes", wide + ">"},
        {"one element, 200,000 attributes", widest + ">"},
        {"text split by stray end tags", "a</x>"},
        {"empty comments", "<!---->"},
        {"links", "<a href=\"https://x.test/\">"},
        {"styled paragraphs", "<p style=\"color:red\">"},
        {"nested SVG groups", "<svg><g>"},
        {"text in tables", "<table>x"},
        {"one style sheet of tiny rules", "a{b:c}", "<style>", "</style>"},
        {"one style attribute", "color:red;", "<p style=\"", "\">x"},
        {"titles past the depth limit", "<title>x", QByteArray("<div>").repeated(300)},
    };
    for (const auto& body : bodies) {
        const qsizetype room = size - body.before.size() - body.after.size();
        const QString html = QString::fromLatin1(
            body.before + body.unit.repeated(room / body.unit.size()) + body.after);
        // Memory that earlier runs freed goes back first, so that the peak is this one's.
        malloc_trim(0);
        const qint64 peak = measure(body.name, html);
        EXPECT_LT(peak, kBound) << body.name;
    }
}
