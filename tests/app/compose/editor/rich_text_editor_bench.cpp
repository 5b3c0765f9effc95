// Benchmarks of the compose editor (label bench). They print their figures beside the
// aims and assert only that the work was done.
#include <cstdio>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "rich_text_editor_fixture.h"
#include "support/memory_usage.h"
#include "support/stall_meter.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// About `bytes` of the markup the writer writes, every format in it.
QString formattedDocument(qsizetype bytes) {
    const QString paragraph = QStringLiteral(
        "<p>보통 글과 <strong>굵은 글</strong>, <em>기울임</em>, <u>밑줄</u>, "
        "<span style=\"color:#d92d20\">색</span> and "
        "<a href=\"https://brindle.test/x\" target=\"_blank\">a link</a> in one line.</p>"
        "<ul><li>하나<ol><li>둘</li></ol></li></ul>");
    QString html;
    while (html.toUtf8().size() < bytes)
        html += paragraph;
    return html;
}

} // namespace

TEST(RichTextEditorBench, ADraftWithA10MiBImage) {
    const QByteArray png = noisePng(1860);
    const QString html =
        QStringLiteral("<p>사진을 보냅니다.</p><p><img src=\"%1\"></p>").arg(dataUrl(png));
    EditorWindow window;
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    runTask(window.editor->setDocumentHtml(html, RichTextSource::convertedMail));
    window.paint();
    const qint64 paintMs = clock.elapsed();
    const qint64 stallMs = stalls.longestMs();
    const double added = double(peakResidentBytes() - before) / png.size();
    std::printf("10 MiB image draft: painted in %lld ms (aim 500), longest stall %lld ms (aim 50), "
                "memory added %.1fx the image (aim 4x)%s\n",
                static_cast<long long>(paintMs), static_cast<long long>(stallMs), added,
                kResidentSizeIsMeasured ? "" : " (not measured under the sanitizer)");
    EXPECT_TRUE(window.editor->toHtml().contains(dataUrl(png)));
}

TEST(RichTextEditorBench, WriterImportAndKeystrokeInALargeDocument) {
    for (const qsizetype size : {512 * 1024, 1024 * 1024}) {
        const QString html = formattedDocument(size);
        EditorWindow window;
        QElapsedTimer clock;
        clock.start();
        StallMeter stalls;
        runTask(window.editor->setDocumentHtml(html, RichTextSource::convertedMail));
        const qint64 importMs = clock.restart();
        window.paint();
        const qint64 paintMs = clock.restart();
        const qint64 stallMs = stalls.longestMs();
        const QString written = window.editor->toHtml();
        const qint64 writeMs = clock.elapsed();
        EXPECT_EQ(written, html);

        QTextCursor middle(&window.document());
        middle.setPosition(window.document().characterCount() / 2);
        window.editor->textEdit()->setTextCursor(middle);
        window.editor->textEdit()->setFocus();
        qint64 longestKey = 0;
        for (int i = 0; i < 20; ++i) {
            clock.restart();
            QTest::keyClick(window.editor->textEdit(), Qt::Key_A);
            window.editor->textEdit()->viewport()->repaint();
            longestKey = std::max(longestKey, clock.elapsed());
        }
        std::printf("%lld KB document: import %lld ms (longest stall %lld ms) and first paint "
                    "%lld ms, writer %lld ms (aim 200 each way at 1 MB, linear), slowest "
                    "keystroke %lld ms (aim 16)\n",
                    static_cast<long long>(size / 1024), static_cast<long long>(importMs),
                    static_cast<long long>(stallMs), static_cast<long long>(paintMs),
                    static_cast<long long>(writeMs), static_cast<long long>(longestKey));
    }
}
