/*
 * Checks the model behind the delivery log without any widget. deliveryLogRows() joins waiting
 * recipients and logged records into one list, pageOfDeliveryLog() filters and slices such a list,
 * and AutoSendLogRowTexts::of() turns a row into its column texts, with times going through the
 * same format as formatLogDateTime(). Bad or absent input gives a placeholder or a default instead
 * of an error.
 */
#include <gtest/gtest.h>

#include "autosend/model/auto_send_log.h"

using namespace brindle;

namespace {

QList<Json> records(int count) {
    QList<Json> rows;
    for (int i = 0; i < count; ++i)
        rows.append(Json{{"status", "sent"},
                         {"recipientEmail", "user" + std::to_string(i) + "@x.test"},
                         {"subject", i % 2 ? "Weekly News" : "월간 안내"}});
    return rows;
}

} // namespace

// The test runs with TZ=Asia/Seoul.
TEST(AutoSendLog, FormatsTimesInLocalTime) {
    // Seconds are cut, not rounded: 23:59:59.999 UTC becomes 08:59 on the next day. An offset is
    // converted, so 01:30 at -05:00 is 06:30 UTC and 15:30 here, while a time with no zone is
    // taken as local.
    const struct {
        Json value;
        const char* shown;
    } cases[] = {
        {"2025-03-01T00:30:00Z", "2025.03.01 09:30"},
        {"2025-02-28T23:59:59.999Z", "2025.03.01 08:59"},
        {"2025-03-01T09:30:00+09:00", "2025.03.01 09:30"},
        {"2025-03-01T01:30:00-05:00", "2025.03.01 15:30"},
        {"2025-03-01T09:30:00.125250", "2025.03.01 09:30"},
        {"soon", "-"},
        {"", "-"},
        {nullptr, "-"},
        {20250301, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatLogDateTime(c.value), c.shown) << c.value.dump();
}

TEST(AutoSendLog, RowTexts) {
    // The last column takes the error message when the result is null, but a blank result hides
    // the error and gives the status label. A blank or absent status counts as waiting.
    const struct {
        const char* row;
        AutoSendLogRowTexts shown;
    } cases[] = {
        {R"({"status": "sent", "recipientEmail": "a@x.test", "subject": "안내",
             "scheduledAt": "2025-03-01T00:30:00Z", "sentAt": "2025-03-01T00:31:00Z"})",
         {"발송 완료", "a@x.test", "안내", "2025.03.01 09:30", "2025.03.01 09:31", "발송 완료"}},
        {R"({"status": "failed", "errorMessage": "수신 거부", "resultMessage": null})",
         {"발송 실패", "", "", "-", "-", "수신 거부"}},
        {R"({"status": "failed", "errorMessage": "수신 거부", "resultMessage": "  "})",
         {"발송 실패", "", "", "-", "-", "발송 실패"}},
        {R"({"status": " ", "resultMessage": "대기"})", {"발송 대기", "", "", "-", "-", "대기"}},
        {R"({"status": "sending"})", {"발송 중", "", "", "-", "-", "-"}},
        {R"({})", {"발송 대기", "", "", "-", "-", "-"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoSendLogRowTexts::of(Json::parse(c.row)), c.shown) << c.row;
}

TEST(AutoSendLog, WaitingRowsComeFirstForActiveRecipientsOnly) {
    // The number 4 among the logs is not a record and has to be dropped, which leaves two waiting
    // rows and one logged row.
    const Json overview = {{"nextRunAt", "2025-03-01T09:30:00.000"},
                           {"deliveryLogs", {{{"status", "sent"}}, 4}}};
    // An absent or null active flag counts as active; an explicit false keeps a recipient out.
    const QList<Json> recipients = {Json{{"email", "a@x.test"}},
                                    Json{{"email", "b@x.test"}, {"active", false}},
                                    Json{{"email", "c@x.test"}, {"active", nullptr}}};
    const QList<Json> rows = deliveryLogRows(recipients, &overview);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(AutoSendLogRowTexts::of(rows[0]),
              (AutoSendLogRowTexts{"발송 대기", "a@x.test", "발송 대기 중", "2025.03.01 09:30", "-",
                                   "-"}));
    EXPECT_EQ(rows[1]["recipientEmail"], "c@x.test");
    EXPECT_EQ(rows[2]["status"], "sent");
    // Waiting rows take their scheduled time from the overview's nextRunAt, so without an overview
    // there is none to show.
    EXPECT_EQ(AutoSendLogRowTexts::of(deliveryLogRows(recipients, nullptr)[0]).scheduledAt, "-");
}

TEST(AutoSendLog, PagesAndSearch) {
    const QList<Json> rows = records(25);
    // Pages past the end fall back to the last one, so 9 becomes 3. The search is trimmed and
    // ignores case; "user1" finds user1 and user10 to user19, 11 rows on two pages. No match still
    // counts as one page.
    const struct {
        const char* search;
        int page;
        int pageSize;
        int shownPage;
        int pageCount;
        qsizetype shownRows;
    } cases[] = {
        {"", 1, 10, 1, 3, 10},      {"", 3, 10, 3, 3, 5},           {"", 9, 10, 3, 3, 5},
        {"", 2, 50, 1, 1, 25},      {"  WEEKLY ", 1, 10, 1, 2, 10}, {"user1", 1, 10, 1, 2, 10},
        {"nobody", 4, 10, 1, 1, 0},
    };
    for (const auto& c : cases) {
        const AutoSendLogPage page = pageOfDeliveryLog(rows, c.search, c.page, c.pageSize);
        SCOPED_TRACE(c.search);
        EXPECT_EQ(page.page, c.shownPage);
        EXPECT_EQ(page.pageCount, c.pageCount);
        EXPECT_EQ(page.rows.size(), c.shownRows);
        // The text depends on the log having records, not on the search, so it is the same here
        // for an empty search.
        EXPECT_EQ(page.emptyText, "검색 결과가 없습니다.");
    }
    EXPECT_EQ(pageOfDeliveryLog(rows, "", 3, 10).rows.front()["recipientEmail"], "user20@x.test");
    const AutoSendLogPage none = pageOfDeliveryLog({}, "", 2, 10);
    EXPECT_EQ(none.pageCount, 1);
    EXPECT_EQ(none.page, 1);
    EXPECT_EQ(none.emptyText, "아직 발송 로그가 없습니다.");
}
