#include <set>

#include <gtest/gtest.h>

#include "autosend/model/auto_send_reading.h"
#include "autosend/model/auto_send_settings.h"

using namespace brindle;
using namespace std::chrono_literals;

namespace {

Json parsed(const char* text) {
    return Json::parse(text);
}

// 2025-03-01T00:30:00Z, 09:30 in Seoul.
std::chrono::system_clock::time_point seoulMorning() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1740789000));
}

} // namespace

TEST(AutoSendReading, FillsTheFormFromLenientValues) {
    const struct {
        const char* overview;
        AutoSendForm expected;
    } cases[] = {
        {"{}", {}},
        {"null", {}},
        {R"({"enabled": "true", "randomEnabled": null, "dailySendLimit": 12.0,
             "sendBatchSize": 31, "sendIntervalMinutes": 0, "logPageSize": 20,
             "sendIntervalPreset": "  ", "recipientDuplicateScope": " all "})",
         {.randomEnabled = true,
          .customIntervalText = "1",
          .dailySendLimit = 30,
          .sendBatchSize = 30,
          .recipientDuplicateScope = "all"}},
        {R"({"enabled": true, "randomEnabled": false, "dailySendLimit": "12",
             "sendBatchSize": 0, "sendIntervalMinutes": 50000, "logPageSize": "50",
             "sendIntervalPreset": " weekly "})",
         {.enabled = true,
          .randomEnabled = false,
          .sendIntervalPreset = "weekly",
          .customIntervalText = "43200",
          .dailySendLimit = 12,
          .sendBatchSize = 1,
          .logPageSize = 50}},
        {R"({"dailySendLimit": 45, "sendIntervalMinutes": "soon", "logPageSize": 100,
             "sendIntervalPreset": "hourly"})",
         {.sendIntervalPreset = "hourly", .customIntervalText = "60", .logPageSize = 100}},
        {R"({"dailySendLimit": 0, "sendIntervalMinutes": " 15 "})",
         {.customIntervalText = "15", .dailySendLimit = 1}},
    };
    for (const auto& c : cases) {
        const AutoSendForm form = AutoSendForm::fromOverview(parsed(c.overview));
        const AutoSendForm& e = c.expected;
        SCOPED_TRACE(c.overview);
        EXPECT_EQ(form.enabled, e.enabled);
        EXPECT_EQ(form.randomEnabled, e.randomEnabled);
        EXPECT_EQ(form.sendIntervalPreset, e.sendIntervalPreset);
        EXPECT_EQ(form.customIntervalText, e.customIntervalText);
        EXPECT_EQ(form.dailySendLimit, e.dailySendLimit);
        EXPECT_EQ(form.sendBatchSize, e.sendBatchSize);
        EXPECT_EQ(form.recipientDuplicateScope, e.recipientDuplicateScope);
        EXPECT_EQ(form.logPageSize, e.logPageSize);
    }
    EXPECT_TRUE(readMapList(parsed(R"({"a": 1})")).isEmpty());
    EXPECT_EQ(readMapList(parsed(R"([{"email": "a@x.test"}, 3, {"email": "b@x.test"}])")).size(),
              2);
}

TEST(AutoSendSettings, SendsTheFormWholeInTheServicesKeyOrder) {
    AutoSendForm form = AutoSendForm::fromOverview(parsed(R"({
        "recipients": [{"email": " a@x.test ", "displayName": null, "id": -5, "extra": 1},
                       {"active": false, "displayName": "비", "email": "b@x.test"}],
        "phrases": [{"subjectText": "안내", "bodyText": " 본문 ", "selected": false, "id": -6}]})"));
    const Json sent = buildAutoSendSettings(form, seoulMorning()).toJson();
    EXPECT_EQ(
        sent.dump(),
        R"({"dailySendLimit":30,"enabled":false,"nextRunAt":null,)"
        R"("phrases":[{"active":true,"selected":false,"subjectText":"안내","bodyText":"본문"}],)"
        R"("randomEnabled":true,"recipientDuplicateScope":"pending",)"
        R"("recipients":[{"active":true,"displayName":"","email":"a@x.test"},)"
        R"({"active":false,"displayName":"비","email":"b@x.test"}],)"
        R"("sendBatchSize":1,"sendIntervalMinutes":1440,"sendIntervalPreset":"daily"})");

    form.enabled = true;
    EXPECT_EQ(buildAutoSendSettings(form, seoulMorning() + 125ms).toJson()["nextRunAt"],
              "2025-03-01T09:31:00.125")
        << "local time a minute on";
    EXPECT_EQ(buildAutoSendSettings(form, seoulMorning() + 125250us).nextRunAt,
              "2025-03-01T09:31:00.125250");
    EXPECT_EQ(buildAutoSendSettings(form, seoulMorning()).nextRunAt, "2025-03-01T09:31:00.000");
}

TEST(AutoSendSettings, IntervalMinutesPerPreset) {
    const struct {
        const char* preset;
        const char* custom;
        int minutes;
    } cases[] = {
        {"daily", "5", 1440},   {"weekly", "", 10080},       {"monthly", "", 43200},
        {"custom", "", 60},     {"custom", "100000", 43200}, {"custom", "15", 15},
        {"custom", "12.5", 60}, {"hourly", "15", 1440},
    };
    for (const auto& c : cases) {
        AutoSendForm form;
        form.sendIntervalPreset = c.preset;
        form.customIntervalText = c.custom;
        const AutoSendSettings settings = buildAutoSendSettings(form, seoulMorning());
        EXPECT_EQ(settings.sendIntervalMinutes, c.minutes) << c.preset << " " << c.custom;
        EXPECT_EQ(settings.sendIntervalPreset, c.preset) << "sent as held";
    }
}

TEST(AutoSendSettings, EntriesAddedInOneGoGetDistinctNegativeIds) {
    std::set<qint64> ids;
    for (int i = 0; i < 50; ++i) {
        const qint64 id = nextLocalEntryId();
        EXPECT_LT(id, 0);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
}
