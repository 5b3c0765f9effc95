/*
 * Checks the auto-send settings route in one long test on one account. POST replaces the settings,
 * PATCH changes the log page size, and GET returns them in an overview together with the counter
 * and the delivery log. describeAutoSend() changes the same state from behind the client. The
 * steps build on each other: what the last accepted POST stored is what the later reads compare
 * with, so their order matters.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "support/emulator_control.h"
#include "support/harness.h"

using namespace brindle::test;

namespace {

const QString kPath = "/api/mailbox/auto-send/settings";

// Gives a body the route accepts, in which just the two values under test vary. One recipient is
// inactive and has an empty name, so the round trip also covers those values. The interval fits
// its preset: a week is 7 x 24 x 60 = 10080 minutes.
Json settingsWith(bool enabled, const Json& nextRunAt) {
    return {
        {"dailySendLimit", 5},
        {"enabled", enabled},
        {"nextRunAt", nextRunAt},
        {"phrases",
         {{{"active", true}, {"selected", true}, {"subjectText", "안내"}, {"bodyText", "본문"}}}},
        {"randomEnabled", false},
        {"recipientDuplicateScope", "all"},
        {"recipients",
         {{{"active", true}, {"displayName", "김하나"}, {"email", "one@example.com"}},
          {{"active", false}, {"displayName", ""}, {"email", "two@example.com"}}}},
        {"sendBatchSize", 2},
        {"sendIntervalMinutes", 10080},
        {"sendIntervalPreset", "weekly"}};
}

} // namespace

TEST(EmulatorAutoSend, StoresEachAccountsSettingsWholeAndKeepsItsLog) {
    EmulatorControl emulator;
    const MailAccount account = createMailAccount("autosend");
    const MailAccount other = createMailAccount("autosend-other");
    const QByteArray token = emulator.openSession(account.address).toUtf8();
    auto send = [&](const QByteArray& method, const Json& body) {
        return emulator.send(method, kPath, QByteArray::fromStdString(body.dump()), token);
    };

    const auto fresh = emulator.send("GET", kPath, {}, token);
    ASSERT_EQ(fresh.status, 200);
    const Json overview = fresh.json()["overview"];
    std::vector<std::string> keys;
    // The keys are collected in the order of the reply, so the comparison below checks their order
    // as well as their names.
    for (const auto& [key, value] : overview.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "enabled", "randomEnabled", "sendIntervalPreset", "sendIntervalMinutes",
                        "dailySendLimit", "sendBatchSize", "recipientDuplicateScope", "recipients",
                        "phrases", "logPageSize", "nextRunAt", "dailySentCount", "deliveryLogs"}));

    // Set before the saves, so the checks further down show that neither POST nor PATCH resets the
    // counter or the log.
    emulator.describeAutoSend(account.address,
                              {{"overview", {{"dailySentCount", 3}}}, {"generateDeliveryLogs", 4}});

    // The service takes the proposed first run when enabled, else keeps none.
    struct Row {
        bool enabled;
        Json proposed;
        // A null pointer means the reply must hold null, and other text must come back exactly.
        const char* expected; // "": a time of the emulator's own
    };
    for (const Row& row :
         std::vector<Row>{{true, "2025-03-01T09:30:00.125", "2025-03-01T09:30:00.125"},
                          {false, "2025-03-01T09:30:00.125", nullptr},
                          {true, nullptr, ""}}) {
        const auto saved = send("POST", settingsWith(row.enabled, row.proposed));
        ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
        const Json nextRunAt = saved.json()["nextRunAt"];
        // The null pointer has to be ruled out first, because the next branch reads the first
        // character.
        if (!row.expected) {
            EXPECT_TRUE(nextRunAt.is_null());
        } else if (*row.expected) {
            EXPECT_EQ(nextRunAt, row.expected);
        } else {
            // The pattern must match the whole text. "2025-03-01T09:30:00.125Z" fits; the proposed
            // time of the rows above has no Z and would not.
            const QRegularExpression stamp(QRegularExpression::anchoredPattern(
                QStringLiteral(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
            EXPECT_TRUE(
                stamp.match(QString::fromStdString(nextRunAt.get<std::string>())).hasMatch());
        }
    }

    // The extra "enabled": false must be ignored: the last row of the loop stored true, and the
    // comparison below still expects true.
    ASSERT_EQ(send("PATCH", {{"logPageSize", 50}, {"enabled", false}}).status, 200);
    // An integer other than 50, the same number as a float and the same digits as a string are
    // refused, so both value and type count.
    for (const Json& refused : {Json(20), Json(50.0), Json("50")})
        EXPECT_EQ(send("PATCH", {{"logPageSize", refused}}).status, 400) << refused.dump();

    const Json stored = emulator.send("GET", kPath, {}, token).json()["overview"];
    // Equals the body of the loop's last row, the latest one stored. nextRunAt is left out of the
    // comparison, since the emulator chose that time itself.
    const Json sent = settingsWith(true, nullptr);
    for (const char* key :
         {"enabled", "randomEnabled", "sendIntervalPreset", "sendIntervalMinutes", "dailySendLimit",
          "sendBatchSize", "recipientDuplicateScope", "recipients", "phrases"})
        EXPECT_EQ(stored[key], sent[key]) << key;
    EXPECT_EQ(stored["logPageSize"], 50) << "the page-size call touches only that key";
    EXPECT_EQ(stored["dailySentCount"], 3);
    EXPECT_EQ(stored["deliveryLogs"].size(), 4u);
    EXPECT_EQ(stored["deliveryLogs"][3]["status"], "failed");
    EXPECT_EQ(emulator.autoSendOverview(other.address), emulator.autoSendOverview("nobody@x.test"))
        << "another account keeps the defaults";

    // Changed behind the client, and one reply without nextRunAt.
    const Json changed = {
        {{"active", true}, {"displayName", "새 사람"}, {"email", "new@example.com"}}};
    // The 1 is a count: the first POST after this lacks nextRunAt and the second has it again.
    emulator.describeAutoSend(account.address,
                              {{"overview", {{"recipients", changed}}}, {"omitNextRunAt", 1}});
    // Must be read before the next POST, which stores the recipients of settingsWith() over these.
    EXPECT_EQ(emulator.send("GET", kPath, {}, token).json()["overview"]["recipients"], changed);
    EXPECT_FALSE(send("POST", settingsWith(true, nullptr)).json().contains("nextRunAt"));
    EXPECT_TRUE(send("POST", settingsWith(true, nullptr)).json().contains("nextRunAt"));

    Json invalid = settingsWith(true, nullptr);
    // The limit of 5 was accepted above; 31 is refused.
    invalid["dailySendLimit"] = 31;
    EXPECT_EQ(send("POST", invalid).status, 400);
    invalid.erase("recipients");
    EXPECT_EQ(send("POST", invalid).status, 400);
    EXPECT_EQ(emulator.send("GET", kPath).status, 401);
}
