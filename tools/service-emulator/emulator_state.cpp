#include "emulator_state.h"

#include <algorithm>
#include <random>

namespace emulator {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isAddressAt(const std::string& email, const std::string& domain) {
    const std::string suffix = "@" + lowerCase(domain);
    return email.size() > suffix.size() && lowerCase(email).ends_with(suffix);
}

void forEachSeeded(const Json& seed, const char* key,
                   const std::function<void(const std::string&, const Json&)>& visit) {
    for (const auto& account : member(seed, "accounts")) {
        if (account.contains(key))
            visit(account.value("email", ""), account[key]);
    }
}

std::string randomToken() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string token;
    for (int i = 0; i < 40; ++i)
        token += kAlphabet[pick(engine)];
    return token;
}

namespace {

void mergeInto(Json& target, const Json& patch) {
    for (const auto& [key, value] : patch.items()) {
        if (value.is_object() && target.contains(key) && target[key].is_object())
            mergeInto(target[key], value);
        else
            target[key] = value;
    }
}

Json defaultSettings(const std::string& email) {
    const auto at = email.find('@');
    const std::string local = email.substr(0, at);
    const std::string domain = at == std::string::npos ? "" : email.substr(at + 1);
    Json settings;
    settings["user"] = {{"email", email}, {"displayName", local}, {"preferredLocale", "ko"}};
    settings["setup"] = {{"status", "pending"},  {"domain", domain},
                         {"mailbox", email},     {"mailConfigured", false},
                         {"dkimEnabled", false}, {"dnsRecords", Json::array()}};
    settings["canManageBilling"] = true;
    return settings;
}

Json defaultSignature() {
    return {
        {"enabled", false}, {"html", ""}, {"text", ""}, {"imageUrl", nullptr}, {"imageWidth", 420}};
}

// An account as the service makes it, before anything is stored for it.
Account freshAccount(const std::string& email, std::string password) {
    return {email, std::move(password), defaultSettings(email), defaultSignature(), Json::object()};
}

} // namespace

EmulatorState::EmulatorState(std::string usersFile)
    : usersFile_(std::move(usersFile)) {}

void EmulatorState::loadSeed(const Json& seed) {
    if (seed.contains("accounts")) {
        for (const auto& description : seed["accounts"])
            upsertAccount(description);
    }
}

Account EmulatorState::upsertAccount(const Json& description) {
    const std::string email = lowerCase(description.value("email", ""));
    std::lock_guard lock(mutex_);
    auto [it, inserted] = accounts_.try_emplace(email);
    Account& account = it->second;
    if (inserted)
        account = freshAccount(email, {});
    if (description.contains("password"))
        account.password = description["password"].get<std::string>();
    if (description.contains("settings"))
        mergeInto(account.settings, description["settings"]);
    if (description.contains("signature"))
        mergeInto(account.signature, description["signature"]);
    if (description.contains("domainSetupAssistance"))
        account.domainSetupAssistance = description["domainSetupAssistance"];
    return account;
}

Account* EmulatorState::findLocked(const std::string& email) {
    const std::string key = lowerCase(email);
    auto it = accounts_.find(key);
    if (it != accounts_.end())
        return &it->second;
    if (!usersFile_.credential(key))
        return nullptr;
    return &accounts_.emplace(key, freshAccount(key, {})).first->second;
}

bool EmulatorState::checkPassword(const std::string& email, const std::string& password) {
    std::lock_guard lock(mutex_);
    const Account* found = findLocked(email);
    if (!found)
        return false;
    if (!found->password.empty())
        return MailUsersFile::matches("{PLAIN}" + found->password, password);
    const auto credential = usersFile_.credential(found->email);
    return credential && MailUsersFile::matches(*credential, password);
}

bool EmulatorState::addMailUser(const std::string& email, const std::string& password) {
    std::lock_guard lock(mutex_);
    return !findLocked(email) && usersFile_.append(email, password);
}

bool EmulatorState::domainInUse(const std::string& domain) {
    std::lock_guard lock(mutex_);
    for (const auto& [email, account] : accounts_) {
        if (isAddressAt(email, domain))
            return true;
    }
    return usersFile_.anyUserAt(domain);
}

std::optional<Account> EmulatorState::account(const std::string& email) {
    std::lock_guard lock(mutex_);
    auto* found = findLocked(email);
    if (!found)
        return std::nullopt;
    return *found;
}

std::string EmulatorState::openSession(const std::string& email) {
    std::lock_guard lock(mutex_);
    std::string token = randomToken();
    sessions_[token] = lowerCase(email);
    return token;
}

void EmulatorState::closeSession(const std::string& token) {
    std::lock_guard lock(mutex_);
    sessions_.erase(token);
}

std::optional<std::string> EmulatorState::sessionEmail(const std::string& token) {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(token);
    if (it == sessions_.end())
        return std::nullopt;
    return it->second;
}

} // namespace emulator
