#include "auto_send_store.h"

#include "emulator_state.h"
#include "time_text.h"

namespace emulator {

namespace {

constexpr auto kFirstRunDelay = std::chrono::seconds(60);

bool listed(const Json& value) {
    return value.is_array() && !value.empty();
}

std::string textOr(const Json& value, std::string fallback) {
    return value.is_string() ? value.get<std::string>() : fallback;
}

// Delivery records going back from now, newest first, to the overview's own recipients
// with its own subjects; every fourth one failed.
Json generatedLogs(const Json& overview, size_t count, size_t first) {
    const Json& recipients = member(overview, "recipients");
    const Json& phrases = member(overview, "phrases");
    Json logs = Json::array();
    for (size_t i = first; i < first + count; ++i) {
        const bool failed = i % 4 == 3;
        const auto scheduled = Clock::now() - std::chrono::minutes(37 * (i + 1));
        const Json recipient = listed(recipients) ? recipients[i % recipients.size()] : Json();
        const Json phrase = listed(phrases) ? phrases[i % phrases.size()] : Json();
        const std::string email =
            textOr(member(recipient, "email"), "recipient" + std::to_string(i) + "@example.com");
        const std::string subject =
            textOr(member(phrase, "subjectText"), "정기 안내 " + std::to_string(i + 1));
        logs.push_back(
            {{"status", failed ? "failed" : "sent"},
             {"recipientEmail", email},
             {"subject", subject},
             {"scheduledAt", isoUtc(scheduled)},
             {"sentAt", failed ? Json() : Json(isoUtc(scheduled + std::chrono::seconds(4)))},
             {"resultMessage", failed ? Json() : Json("발송 완료")},
             {"errorMessage", failed ? Json("수신 서버가 메일을 거부했습니다.") : Json()}});
    }
    return logs;
}

bool intIn(const Json& value, int low, int high) {
    return value.is_number_integer() && value.get<long long>() >= low &&
           value.get<long long>() <= high;
}

bool listOfObjects(const Json& value) {
    if (!value.is_array())
        return false;
    for (const auto& element : value) {
        if (!element.is_object())
            return false;
    }
    return true;
}

} // namespace

std::string autoSendSettingsProblem(const Json& settings) {
    const bool valid =
        member(settings, "enabled").is_boolean() &&
        member(settings, "randomEnabled").is_boolean() &&
        member(settings, "sendIntervalPreset").is_string() &&
        member(settings, "recipientDuplicateScope").is_string() &&
        intIn(member(settings, "dailySendLimit"), 1, 30) &&
        intIn(member(settings, "sendBatchSize"), 1, 30) &&
        intIn(member(settings, "sendIntervalMinutes"), 1, 43200) &&
        listOfObjects(member(settings, "recipients")) &&
        listOfObjects(member(settings, "phrases")) &&
        (member(settings, "nextRunAt").is_null() || member(settings, "nextRunAt").is_string());
    return valid ? "" : "자동발송 설정 값을 확인해주세요.";
}

Json AutoSendStore::defaultOverview() {
    return {{"enabled", false},
            {"randomEnabled", true},
            {"sendIntervalPreset", "daily"},
            {"sendIntervalMinutes", 1440},
            {"dailySendLimit", 30},
            {"sendBatchSize", 1},
            {"recipientDuplicateScope", "pending"},
            {"recipients", Json::array()},
            {"phrases", Json::array()},
            {"logPageSize", 10},
            {"nextRunAt", nullptr},
            {"dailySentCount", 0},
            {"deliveryLogs", Json::array()}};
}

AutoSendStore::AutoSendStore(const Json& seed) {
    forEachSeeded(seed, "autoSend", [this](const std::string& email, const Json& description) {
        applyDescription(email, description);
    });
}

AutoSendStore::Entry& AutoSendStore::entryLocked(const std::string& email) {
    return entries_[lowerCase(email)];
}

Json AutoSendStore::overview(const std::string& email) {
    std::lock_guard lock(mutex_);
    return entryLocked(email).overview;
}

Json AutoSendStore::applyDescription(const std::string& email, const Json& description) {
    std::lock_guard lock(mutex_);
    Entry& entry = entryLocked(email);
    if (description.contains("overview")) {
        for (const auto& [key, value] : description["overview"].items())
            entry.overview[key] = value;
    }
    if (description.contains("generateDeliveryLogs")) {
        Json& logs = entry.overview["deliveryLogs"];
        if (!logs.is_array())
            logs = Json::array();
        const size_t count = description["generateDeliveryLogs"].get<size_t>();
        for (auto& record : generatedLogs(entry.overview, count, logs.size()))
            logs.push_back(std::move(record));
    }
    if (description.contains("nextRunInMinutes"))
        entry.overview["nextRunAt"] =
            isoUtc(Clock::now() + std::chrono::minutes(description["nextRunInMinutes"].get<int>()));
    entry.omitNextRunAt = description.value("omitNextRunAt", entry.omitNextRunAt);
    return entry.overview;
}

Json AutoSendStore::save(const std::string& email, const Json& settings) {
    std::lock_guard lock(mutex_);
    Json& overview = entryLocked(email).overview;
    for (const char* key :
         {"enabled", "randomEnabled", "sendIntervalPreset", "sendIntervalMinutes", "dailySendLimit",
          "sendBatchSize", "recipientDuplicateScope", "recipients", "phrases"})
        overview[key] = member(settings, key);
    // The client proposes the first run; the service takes it when it reads as a time.
    const Json& proposed = member(settings, "nextRunAt");
    if (!member(settings, "enabled").get<bool>())
        overview["nextRunAt"] = nullptr;
    else if (proposed.is_string() && isDateTimeText(proposed.get<std::string>()))
        overview["nextRunAt"] = proposed;
    else
        overview["nextRunAt"] = isoUtc(Clock::now() + kFirstRunDelay);
    return overview["nextRunAt"];
}

void AutoSendStore::setLogPageSize(const std::string& email, int size) {
    std::lock_guard lock(mutex_);
    entryLocked(email).overview["logPageSize"] = size;
}

bool AutoSendStore::takeOmitNextRunAt(const std::string& email) {
    std::lock_guard lock(mutex_);
    Entry& entry = entryLocked(email);
    if (entry.omitNextRunAt <= 0)
        return false;
    --entry.omitNextRunAt;
    return true;
}

} // namespace emulator
