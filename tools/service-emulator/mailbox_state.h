#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "json.h"

namespace emulator {

// What the service keeps of an account's mailbox beside the mail server itself: the
// folders it knows that the mail server does not (and the reverse), the test overrides
// of its counts and previews, the quota, the sync throttle and the sender rules.
struct AccountMailbox {
    struct WebOnlyFolder {
        std::string name;
        long long count = 0;
        long long unreadCount = 0;
    };
    struct CountOverride {
        std::string folder; // a web API folder name
        std::optional<long long> count;
        std::optional<long long> unreadCount;
    };
    struct SnippetOverride {
        std::string folder;
        unsigned remoteUid = 0;
        std::string snippet;
    };

    std::vector<WebOnlyFolder> webOnlyFolders;
    // Custom folders of the mail server that the web API does not list until the client
    // registers them (names, compared without regard to case).
    std::vector<std::string> unregisteredFolders;
    std::vector<CountOverride> countOverrides;
    std::vector<SnippetOverride> snippetOverrides;
    // Quota keys that replace the computed ones, values as given (null included).
    Json quota = Json::object();
    int syncThrottleMs = 0;
    std::string syncThrottleMessage;
    std::optional<std::chrono::steady_clock::time_point> lastSync;
    std::vector<Json> senderRules;
    // Per session token, per mailbox: its counters when that session last read it.
    std::map<std::string, std::map<std::string, std::string>> seenCounters;
};

class MailboxState {
public:
    // Runs `change` on the account's record under the lock and returns what it returns.
    template <typename F>
    auto with(const std::string& email, F change) {
        std::lock_guard lock(m_mutex);
        return change(m_accounts[email]);
    }

    AccountMailbox copy(const std::string& email) {
        return with(email, [](AccountMailbox& mailbox) { return mailbox; });
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, AccountMailbox> m_accounts;
};

} // namespace emulator
