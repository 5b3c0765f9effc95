// Benchmarks of the file drawer (label bench): scrolling through 3,000 cards with
// image previews (the longest frame, aim 16 ms; the memory per card, aim flat), and a
// 25 MiB upload beside a bare HTTPS POST of the same bytes (aim: 1.3 times its time,
// a peak under twice the file). They print what they measure.
#include <algorithm>
#include <cstdio>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QScrollBar>
#include <qcoro/qcoronetworkreply.h>

#include <gtest/gtest.h>

#include "api/files_api.h"
#include "base/build_settings.h"
#include "core/app_controller.h"
#include "files/file_drawer_screen.h"
#include "support/emulator_session_fixture.h"
#include "support/memory_usage.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Gives each benchmark a fresh session and a controller that holds its token. The drawer screen is
// built with nothing but root, so the controller has to be tied to root before a screen is made.
class FileDrawerBench : public EmulatorSessionFixture {
protected:
    void SetUp() override {
        openSession("drawer-bench");
        controller.provideTo(&root);
        controller.sessionToken = token;
    }

    // Declared before root and therefore destroyed after it, so that child widgets of root go
    // while the controller still exists.
    AppController controller;
    QWidget root;
};

// Counts in units of 1024 * 1024 bytes: 26,214,400 bytes come out as 25.0.
double megabytes(qint64 bytes) {
    return bytes / 1048576.0;
}

} // namespace

// The assertions cover just the loading of the cards. Frame times and memory are printed, so a
// slow run does not fail.
TEST_F(FileDrawerBench, ScrollsThroughThreeThousandCardsWithPreviews) {
    constexpr int kFiles = 3000;
    Json items = Json::array();
    for (int i = 0; i < kFiles; ++i)
        items.push_back(
            {{"name", "photo-" + std::to_string(i) + ".png"}, {"mimeType", "image/png"}});
    emulator.describeFiles(account.address, {{"items", items}});

    // The peak is reset before the screen exists, which makes the first reading the baseline.
    // Later readings are peaks as well, so their differences show how far the peak rose, not what
    // is in use at that moment.
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    root.resize(1400, 900);
    auto* screen = new FileDrawerScreen(&root);
    screen->setGeometry(root.rect());
    root.show();
    screen->show();
    ASSERT_TRUE(waitUntil([screen] { return !screen->isLoading(); }, std::chrono::seconds(30)));
    auto* scroll = screen->findChild<QScrollArea*>("file-drawer-scroll");
    ASSERT_TRUE(scroll);

    qint64 atThousand = 0;
    while (screen->page().hasMore) {
        // A page that lands near the end starts the next one by itself.
        ASSERT_TRUE(waitUntil([screen] { return !screen->isLoadingMore(); }));
        // Without this stop, a page that keeps failing could leave hasMore set and the loop would
        // go on asking.
        ASSERT_FALSE(screen->errorText()) << screen->errorText()->toStdString();
        runTask(screen->loadNextPage());
        // Zero means that no reading has been taken yet, so just the first page that brings the
        // list to 1000 cards or more is recorded.
        if (atThousand == 0 && screen->page().items.size() >= 1000)
            atThousand = peakResidentBytes();
    }
    ASSERT_EQ(screen->page().items.size(), kFiles);
    const qint64 loaded = peakResidentBytes();

    // Frames while the view moves down in steps, previews arriving on the way.
    QScrollBar* bar = scroll->verticalScrollBar();
    double longestMs = 0;
    double totalMs = 0;
    int frames = 0;
    QElapsedTimer timer;
    for (int value = 0; value <= bar->maximum(); value += 240) {
        timer.restart();
        bar->setValue(value);
        QCoreApplication::processEvents();
        // repaint draws at once, where update would queue the drawing for later. The painting thus
        // falls inside the time measured for this step, along with the events handled just before.
        screen->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        longestMs = std::max(longestMs, ms);
        totalMs += ms;
        ++frames;
    }
    const qint64 scrolled = peakResidentBytes();
    std::printf("[bench] drawer 3000 cards: %d frames, longest %.1f ms, mean %.2f ms "
                "(aim 16 ms)\n",
                frames, longestMs, totalMs / std::max(frames, 1));
    // A flat cost per card shows as similar first and second figures. As an example, a rise of
    // 30,720,000 bytes over the first 1000 cards prints as 30.0 KB.
    if (kResidentSizeIsMeasured && atThousand > 0)
        std::printf("[bench] drawer memory per card: %.1f KB over the first 1000, %.1f KB over "
                    "the next 2000, %.1f KB after scrolling through (aim flat)\n",
                    (atThousand - before) / 1000.0 / 1024.0,
                    (loaded - atThousand) / 2000.0 / 1024.0,
                    (scrolled - before) / double(kFiles) / 1024.0);
    delete screen;
}

TEST_F(FileDrawerBench, UploadsTwentyFiveMebibytesBesideABarePost) {
    // This is 26,214,400 bytes, the largest size that the drawer's own upload test expects to be
    // accepted.
    const QByteArray bytes(25 * 1024 * 1024, 'b');

    // The bare request: the same bytes in one HTTPS POST to the same route.
    QNetworkAccessManager manager;
    QNetworkRequest bare(QUrl(BuildSettings::apiBaseUrl() + "/api/mailbox/files"));
    bare.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    bare.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    QElapsedTimer timer;
    timer.start();
    QNetworkReply* reply = manager.post(bare, bytes);
    // The reply is a parameter, not a capture, so the pointer is copied into the coroutine's frame
    // and does not depend on the lambda object.
    runTask([](QNetworkReply* reply) -> QCoro::Task<> { co_await reply; }(reply));
    const double bareMs = timer.nsecsElapsed() / 1e6;
    reply->deleteLater();

    FilesApi api;
    // Resetting here keeps the bare POST out of the upload's peak. The source bytes already exist
    // at this point and belong to the baseline, so the figure is what the upload adds on top of
    // them.
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    timer.restart();
    runTask(api.uploadFile(token, FileUpload{bytes, QStringLiteral("big.bin"),
                                             QStringLiteral("application/octet-stream")}));
    const double uploadMs = timer.nsecsElapsed() / 1e6;
    const qint64 peak = peakResidentBytes() - before;
    api.close();

    // An upload of 1300 ms beside a bare POST of 1000 ms prints a ratio of 1.30. A bare time under
    // 1 ms counts as 1 ms, which keeps the divisor above zero.
    std::printf("[bench] drawer 25 MiB upload: %.0f ms beside a bare POST of %.0f ms, ratio %.2f "
                "(aim 1.3)\n",
                uploadMs, bareMs, uploadMs / std::max(bareMs, 1.0));
    if (kResidentSizeIsMeasured)
        std::printf(
            "[bench] drawer upload peak: %.1f MiB added, %.2f times the file (aim under 2)\n",
            megabytes(peak), double(peak) / bytes.size());
}
