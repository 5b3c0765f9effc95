#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "json.h"

namespace emulator {

// Each account's scheduled-send overview: the settings the client saves whole, the log
// page size, today's count and the delivery records, in the reply's key order.
class AutoSendStore {
public:
    // Applies the seed accounts' "autoSend" descriptions (see applyDescription).
    explicit AutoSendStore(const Json& seed);

    Json overview(const std::string& email);
    // A test's or seed's change behind the client: "overview" keys replace the stored ones,
    // "generateDeliveryLogs" appends that many records, "nextRunInMinutes" sets the next
    // run from now, "omitNextRunAt" drops the key from that many save replies.
    Json applyDescription(const std::string& email, const Json& description);
    // Stores the settings and gives the next run as the overview now holds it.
    Json save(const std::string& email, const Json& settings);
    void setLogPageSize(const std::string& email, int size);
    bool takeOmitNextRunAt(const std::string& email);

    static Json defaultOverview();

private:
    struct Entry {
        Json overview = defaultOverview();
        int omitNextRunAt = 0;
    };

    Entry& entryLocked(const std::string& email);

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

// Why the settings cannot be stored, or "" when they can.
std::string autoSendSettingsProblem(const Json& settings);

} // namespace emulator
