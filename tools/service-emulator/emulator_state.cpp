#include "emulator_state.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace emulator {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

namespace {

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
    auto password = passwordFromUsersFile(key);
    if (!password)
        return nullptr;
    return &accounts_.emplace(key, freshAccount(key, *password)).first->second;
}

std::optional<Account> EmulatorState::account(const std::string& email) {
    std::lock_guard lock(mutex_);
    auto* found = findLocked(email);
    if (!found)
        return std::nullopt;
    return *found;
}

std::optional<std::string> EmulatorState::passwordFromUsersFile(const std::string& email) const {
    if (usersFile_.empty())
        return std::nullopt;
    std::ifstream in(usersFile_);
    std::string line;
    static const std::string kScheme = "{PLAIN}";
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos || lowerCase(line.substr(0, colon)) != email)
            continue;
        std::string rest = line.substr(colon + 1);
        if (rest.rfind(kScheme, 0) != 0)
            continue;
        rest = rest.substr(kScheme.size());
        return rest.substr(0, rest.find(':'));
    }
    return std::nullopt;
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
