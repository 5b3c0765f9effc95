#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "json.h"

namespace emulator {

struct Account {
    std::string email;
    std::string password;
    // The reply of GET /api/app/settings for this account, kept whole.
    Json settings;
    // The stored mail signature, as every signature reply carries it.
    Json signature;
    // The reply of GET /api/mailbox/domain-setup-assistance, kept whole.
    Json domainSetupAssistance;
};

// Accounts and sessions. Passwords of accounts that are not seeded come from the
// mail server's passwd-file, so a mail user the tests create can sign in here too.
class EmulatorState {
public:
    explicit EmulatorState(std::string usersFile);

    void loadSeed(const Json& seed);
    // Gives a copy taken under the lock, as account() does: other requests may change the
    // account as soon as the lock is released.
    Account upsertAccount(const Json& description);
    std::optional<Account> account(const std::string& email);

    std::string openSession(const std::string& email);
    void closeSession(const std::string& token);
    std::optional<std::string> sessionEmail(const std::string& token);

private:
    Account* findLocked(const std::string& email);
    std::optional<std::string> passwordFromUsersFile(const std::string& email) const;

    std::string usersFile_;
    std::mutex mutex_;
    std::unordered_map<std::string, Account> accounts_;
    std::unordered_map<std::string, std::string> sessions_;
};

std::string lowerCase(std::string text);

} // namespace emulator
