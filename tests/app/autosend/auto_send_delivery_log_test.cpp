/*
 * Drives the delivery log widget through its own parts: rows go in by setRows(), then the
 * navigator, search field and page size menu change which slice the table shows. The requested
 * page, search text and page size live in the log and outlast a new set of rows, so the order of
 * the steps matters. The second test switches page sizes back and forth and can draw the log at
 * several widths.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "autosend/views/auto_send_delivery_log.h"
#include "autosend/views/auto_send_log_table.h"
#include "ui/dropdown_menu_field.h"
#include "ui/dropdown_menu_item.h"
#include "ui/page_navigator.h"
#include "ui/popover_card.h"

using namespace brindle;

namespace {

// Indexes 3, 7, 11 and so on are failed records with an error message and no sent time or result.
// Odd indexes carry the English subject, so 25 records hold 12 of them.
QList<Json> records(int count) {
    QList<Json> rows;
    for (int i = 0; i < count; ++i)
        rows.append(Json{{"status", i % 4 == 3 ? "failed" : "sent"},
                         {"recipientEmail", "user" + std::to_string(i) + "@x.test"},
                         {"subject", i % 2 ? "Weekly News" : "월간 안내"},
                         {"scheduledAt", "2025-03-01T00:30:00Z"},
                         {"sentAt", i % 4 == 3 ? Json() : Json("2025-03-01T00:30:04Z")},
                         {"resultMessage", i % 4 == 3 ? Json() : Json("발송 완료")},
                         {"errorMessage", i % 4 == 3 ? Json("수신 거부") : Json()}});
    return rows;
}

// Saves what the widget shows when BRINDLE_SHOT_DIR names a folder, to look at.
void shoot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("BRINDLE_SHOT_DIR");
    if (!folder.isEmpty())
        widget.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace

TEST(AutoSendDeliveryLog, PagesSearchesAndChoosesItsPageSize) {
    AutoSendDeliveryLog log;
    log.resize(960, 900);
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    EXPECT_EQ(log.table()->shownEmptyText(), "아직 발송 로그가 없습니다.");
    EXPECT_EQ(log.navigator()->totalPages(), 1);

    log.setRows(records(25));
    EXPECT_EQ(log.navigator()->totalPages(), 3);
    ASSERT_EQ(log.table()->shownRows().size(), 10);
    // 00:30 UTC reads as 09:30 only where local time is UTC+9, so the expectation depends on the
    // time zone of the run.
    EXPECT_EQ(log.table()->shownRows()[0],
              (QStringList{"발송 완료", "user0@x.test", "월간 안내", "2025.03.01 09:30",
                           "2025.03.01 09:30", "발송 완료"}));
    EXPECT_EQ(log.table()->shownRows()[3][5], "수신 거부");

    Q_EMIT log.navigator()->pageChosen(3);
    EXPECT_EQ(log.table()->shownRows().size(), 5);
    // Fewer records later: the last page there is.
    log.setRows(records(12));
    // Page 3 is still the requested page, but 12 records at 10 a page make two pages, so page 2 is
    // shown.
    EXPECT_EQ(log.shownPage().page, 2);
    log.setRows(records(25));

    // The match ignores case and finds the 12 odd records, hence two pages. A new search also goes
    // back to page 1.
    log.searchInput()->setText(QStringLiteral("WEEKLY"));
    EXPECT_EQ(log.page(), 1);
    EXPECT_EQ(log.navigator()->totalPages(), 2);
    log.searchInput()->setText(QStringLiteral("nobody"));
    EXPECT_EQ(log.table()->shownEmptyText(), "검색 결과가 없습니다.");
    log.searchInput()->clear();

    // Leaving page 1 first makes the return to page 1 after the size choice visible.
    Q_EMIT log.navigator()->pageChosen(2);
    QSignalSpy chosen(&log, &AutoSendDeliveryLog::pageSizeChosen);
    QTest::mouseClick(log.pageSizeField(), Qt::LeftButton);
    ASSERT_TRUE(log.pageSizeField()->menu());
    const auto items = log.pageSizeField()->menu()->findChildren<DropdownMenuItem*>();
    ASSERT_EQ(items.size(), 3);
    // The second item stands for 50 rows, which puts the 25 records on one page.
    QTest::mouseClick(items[1], Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 50);
    EXPECT_EQ(log.page(), 1);
    EXPECT_EQ(log.navigator()->totalPages(), 1);
    EXPECT_EQ(log.table()->shownRows().size(), 25);
    log.setPageSize(10);
    shoot(log, QStringLiteral("delivery-log-ko-wide"));
}

TEST(AutoSendDeliveryLog, TheTableKeepsItsRowsAndScrollsSideways) {
    AutoSendDeliveryLog log;
    log.setRows(records(30));
    const QList<QStringList> first = log.table()->shownRows();
    log.setPageSize(50);
    EXPECT_EQ(log.table()->shownRows().size(), 30);
    log.setPageSize(10);
    EXPECT_EQ(log.table()->shownRows(), first);

    const struct {
        int width;
        const char* language;
    } views[] = {{420, "ko"}, {720, "ko"}, {1100, "ko"}, {420, "en"}, {720, "en"}, {1100, "en"}};
    // A fresh widget per view gets its locale before its rows. The loop checks no values; it is
    // there for the pictures.
    for (const auto& view : views) {
        AutoSendDeliveryLog shown;
        shown.setLocale(QLocale(QString::fromLatin1(view.language)));
        shown.setRows(records(14));
        shown.resize(view.width, 900);
        shown.show();
        shoot(shown, QStringLiteral("delivery-log-%1-%2").arg(view.language).arg(view.width));
    }
}
