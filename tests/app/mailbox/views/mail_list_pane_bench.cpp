// Benchmarks of the mail list pane (label bench): a page of 100 arriving in the
// mailbox state until it is painted, a switch of folders, a resize across the home's
// breakpoints frame by frame, and the memory of the pane per row. They print what they
// measure; the aims are 50 ms a page and 16 ms a frame.
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mail_list_fixture.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_list_pane.h"
#include "mailbox/views/mail_list_rows.h"
#include "support/memory_usage.h"

using namespace brindle;
using namespace brindle::test;

namespace {

class MailListPaneBench : public testing::Test {
protected:
    MailListPaneBench() {
        inbox = listFolder("INBOX", "받은메일함", MailFolderKind::inbox, 5000, 310);
        archive = listFolder("Archive", "보관함", MailFolderKind::custom, 800, 12);
        mailbox.folders = {inbox, archive};
        window.show();
    }

    // What the UI thread does for one change: the views follow, lay out and paint.
    void showAndPaint() {
        mailbox.notify();
        QApplication::processEvents();
        window.repaint();
    }

    MailListPaneHost host{QSize(1400, 900)};
    QWidget& window = host.window;
    MailboxState& mailbox = host.mailbox;
    MailListPane* pane = host.pane;
    MailFolder inbox;
    MailFolder archive;
};

template <typename Step>
std::pair<double, double> averageAndWorstMs(int runs, Step step) {
    double total = 0;
    double worst = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        const double ms = timer.nsecsElapsed() / 1e6;
        total += ms;
        worst = std::max(worst, ms);
    }
    return {total / runs, worst};
}

} // namespace

TEST_F(MailListPaneBench, PageOfAHundredToPainted) {
    mailbox.currentFolder = inbox;
    mailbox.messages = sampleMailPage(100, 4901);
    QElapsedTimer first;
    first.start();
    showAndPaint();
    std::printf("first page of 100 painted: %.2f ms (aim 50 ms)\n", first.nsecsElapsed() / 1e6);

    const QList<MailListItem> pages[] = {sampleMailPage(100, 4801), sampleMailPage(100, 4901)};
    const auto [page, worstPage] = averageAndWorstMs(30, [&](int i) {
        mailbox.messages = pages[i % 2];
        mailbox.page = 1 + i % 2;
        showAndPaint();
    });
    std::printf("next page of 100 painted: %.2f ms, worst %.2f ms (aim 50 ms)\n", page, worstPage);

    const QList<MailListItem> archived = sampleMailPage(100, 701);
    const auto [folder, worstFolder] = averageAndWorstMs(30, [&](int i) {
        mailbox.currentFolder = i % 2 ? inbox : archive;
        mailbox.messages = i % 2 ? pages[1] : archived;
        mailbox.page = 1;
        showAndPaint();
    });
    std::printf("folder switch painted: %.2f ms, worst %.2f ms (aim 50 ms)\n", folder, worstFolder);
    EXPECT_EQ(pane->rows()->rows().size(), 100);
}

TEST_F(MailListPaneBench, MemoryPerRow) {
    // Fonts, glyphs and the window's buffers come with the first rows, not with each.
    mailbox.currentFolder = inbox;
    mailbox.messages = sampleMailPage(10, 4991);
    showAndPaint();
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    mailbox.messages = sampleMailPage(100, 4901);
    showAndPaint();
    if (kResidentSizeIsMeasured)
        std::printf("list pane rows: peak +%.1f KB a row\n",
                    (peakResidentBytes() - before) / 1024.0 / 90);
    EXPECT_EQ(pane->rows()->rows().size(), 100);
}

TEST_F(MailListPaneBench, ResizeAcrossTheBreakpoints) {
    mailbox.currentFolder = inbox;
    mailbox.messages = sampleMailPage(100, 4901);
    showAndPaint();
    // From narrow to wide and back in 20-pixel frames; the home goes compact below 720.
    QList<int> widths;
    for (int width = 600; width <= 1400; width += 20)
        widths.append(width);
    for (int width = 1400; width >= 600; width -= 20)
        widths.append(width);
    const auto [frame, worst] = averageAndWorstMs(int(widths.size()), [&](int i) {
        const int width = widths[i];
        pane->setCompact(width < 720);
        window.resize(width, 900);
        QApplication::processEvents();
        window.repaint();
    });
    std::printf("resize frame: %.2f ms, worst %.2f ms (aim 16 ms)\n", frame, worst);
}
