// Benchmarks of the delivery log with 10,000 records (label bench): a rebuild after a
// controller notice and a search keystroke, aiming at 16 ms each, and the memory the
// tab takes. They print what they measure.
#include <cstdio>

#include <QElapsedTimer>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "autosend/model/auto_send_log.h"
#include "autosend/views/auto_send_delivery_log.h"
#include "support/memory_usage.h"

using namespace brindle;
using namespace brindle::test;

namespace {

Json overviewWith(int records) {
    Json logs = Json::array();
    for (int i = 0; i < records; ++i)
        logs.push_back({{"status", i % 4 == 3 ? "failed" : "sent"},
                        {"recipientEmail", "recipient" + std::to_string(i) + "@example.com"},
                        {"subject", "정기 안내 " + std::to_string(i)},
                        {"scheduledAt", "2025-03-01T00:30:00Z"},
                        {"sentAt", "2025-03-01T00:30:04Z"},
                        {"resultMessage", "발송 완료"},
                        {"errorMessage", nullptr}});
    return {{"nextRunAt", "2025-03-01T09:30:00.000"}, {"deliveryLogs", logs}};
}

QList<Json> recipients(int count) {
    QList<Json> list;
    for (int i = 0; i < count; ++i)
        list.append(Json{{"active", true}, {"email", "wait" + std::to_string(i) + "@x.test"}});
    return list;
}

// Gives the mean wall time of a step in milliseconds, so 20 runs taking 100 ms in total give 5.
// The step receives the run index to vary its input, and runs must be above zero because it is the
// divisor.
template <typename Step>
double averageMs(int runs, Step step) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        step(i);
    return timer.nsecsElapsed() / 1e6 / runs;
}

} // namespace

TEST(AutoSendLogBench, TenThousandRecords) {
    const Json overview = overviewWith(10000);
    const QList<Json> waiting = recipients(50);

    // The JSON input is built before the peak is reset, so the growth printed below comes from the
    // widget and the rows made for it.
    resetPeakResident();
    const qint64 before = peakResidentBytes();
    AutoSendDeliveryLog log;
    log.resize(1100, 900);
    log.show();
    log.setPageSize(100);
    log.setRows(deliveryLogRows(waiting, &overview));
    std::printf("delivery log of 10,000 records: peak +%.1f MB\n",
                (peakResidentBytes() - before) / 1048576.0);

    // Timing covers both building the row list and handing it to the widget.
    const double notice =
        averageMs(20, [&](int) { log.setRows(deliveryLogRows(waiting, &overview)); });
    std::printf("rebuild after a notice: %.2f ms (aim 16 ms)\n", notice);

    const QString typed = QStringLiteral("recipient12");
    // The text has 11 characters, so runs 0 to 10 type it out and run 11 starts again at one
    // letter. Consecutive runs thus set different texts, and the field reports a change.
    const double keystroke =
        averageMs(20, [&](int i) { log.searchInput()->setText(typed.left(1 + i % typed.size())); });
    std::printf("search keystroke: %.2f ms (aim 16 ms)\n", keystroke);
    // The last run, 19, leaves the first nine letters, "recipient", which match the 10,000 logged
    // addresses and fill a page of 100.
    EXPECT_EQ(log.shownPage().rows.size(), 100);
}
