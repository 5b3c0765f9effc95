#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "json.h"
#include "mail_users_file.h"

namespace emulator {

struct Account {
    std::string email;
    // Set by a seed; empty for users of the mail server's users file.
    std::string password;
    // The reply of GET /api/app/settings for this account, kept whole.
    Json settings;
    // The stored mail signature, as every signature reply carries it.
    Json signature;
    // The reply of GET /api/mailbox/domain-setup-assistance, kept whole.
    Json domainSetupAssistance;
};

// Accounts and sessions. Accounts that are not seeded come from the mail server's
// users file, so a mail user the tests create can sign in here too.
class EmulatorState {
public:
    explicit EmulatorState(std::string usersFile);

    void loadSeed(const Json& seed);
    // Gives a copy taken under the lock, as account() does: other requests may change the
    // account as soon as the lock is released.
    Account upsertAccount(const Json& description);
    std::optional<Account> account(const std::string& email);
    bool checkPassword(const std::string& email, const std::string& password);
    // Adds a user to the mail server's users file; false when the address is taken.
    bool addMailUser(const std::string& email, const std::string& password);
    bool domainInUse(const std::string& domain);

    std::string openSession(const std::string& email);
    void closeSession(const std::string& token);
    std::optional<std::string> sessionEmail(const std::string& token);

private:
    Account* findLocked(const std::string& email);

    MailUsersFile usersFile_;
    std::mutex mutex_;
    std::unordered_map<std::string, Account> accounts_;
    std::unordered_map<std::string, std::string> sessions_;
};

std::string lowerCase(std::string text);
// Whether the address has a local part and the domain (any case).
bool isAddressAt(const std::string& email, const std::string& domain);
// Calls visit(email, value) for each seed account that has the key.
void forEachSeeded(const Json& seed, const char* key,
                   const std::function<void(const std::string&, const Json&)>& visit);
// 40 letters and digits, for tokens and links.
std::string randomToken();

} // namespace emulator
