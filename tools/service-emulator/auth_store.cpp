#include "auth_store.h"

#include <algorithm>
#include <random>

#include <QRegularExpression>

#include "emulator_state.h"

namespace emulator {

namespace {

constexpr size_t kMailCapacity = 500;
constexpr int kMaxWrongAttempts = 5;

std::string sixDigits() {
    static thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 999999);
    char text[8];
    std::snprintf(text, sizeof text, "%06d", pick(engine));
    return text;
}

} // namespace

bool isEmailAddress(const std::string& text) {
    static const QRegularExpression kPattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([^\s@]+@[^\s@]+\.[^\s@]+)")));
    return kPattern.match(QString::fromStdString(text)).hasMatch();
}

std::string trimmed(const std::string& text) {
    static constexpr const char* kBlanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

AuthStore::AuthStore(const Json& seed) {
    forEachSeeded(seed, "recovery", [this](const std::string& email, const Json& recovery) {
        setRecovery(email,
                    {recovery.value("recoveryEmail", ""), recovery.value("companyName", "")});
    });
}

void AuthStore::setRecovery(const std::string& email, Recovery recovery) {
    std::lock_guard lock(mutex_);
    recovery.recoveryEmail = lowerCase(recovery.recoveryEmail);
    recoveries_[lowerCase(email)] = std::move(recovery);
}

std::optional<AuthStore::Recovery> AuthStore::recovery(const std::string& email) {
    std::lock_guard lock(mutex_);
    auto it = recoveries_.find(lowerCase(email));
    if (it == recoveries_.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> AuthStore::accountsRecoveredAt(const std::string& recoveryEmail) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> accounts;
    for (const auto& [email, recovery] : recoveries_) {
        if (recovery.recoveryEmail == lowerCase(recoveryEmail))
            accounts.push_back(email);
    }
    std::sort(accounts.begin(), accounts.end());
    return accounts;
}

void AuthStore::setTiming(const std::string& recoveryEmail, Timing timing) {
    std::lock_guard lock(mutex_);
    const std::string address = lowerCase(recoveryEmail);
    timings_[address] = timing;
    for (auto& [id, challenge] : challenges_) {
        if (challenge.recoveryEmail == address)
            applyTiming(challenge, timing);
    }
}

void AuthStore::applyTiming(Challenge& challenge, Timing timing) {
    challenge.expiresAt = challenge.sentAt + std::chrono::seconds(timing.expiresInSeconds);
    challenge.resendAvailableAt =
        challenge.sentAt + std::chrono::seconds(timing.resendAfterSeconds);
}

AuthStore::Challenge* AuthStore::latestFor(const std::string& recoveryEmail) {
    Challenge* latest = nullptr;
    for (auto& [id, challenge] : challenges_) {
        if (challenge.recoveryEmail == recoveryEmail && (!latest || id > latest->id))
            latest = &challenge;
    }
    return latest;
}

AuthStore::SendResult AuthStore::sendCode(std::optional<long long> challengeId,
                                          const std::string& recoveryEmail) {
    std::lock_guard lock(mutex_);
    const std::string address = lowerCase(recoveryEmail);
    const auto now = Clock::now();
    // The wait between codes holds per address, whichever challenge the client names.
    if (Challenge* latest = latestFor(address); latest && now < latest->resendAvailableAt)
        return {SendOutcome::tooEarly, *latest, secondsUntil(latest->resendAvailableAt, now)};

    Challenge* challenge = nullptr;
    if (challengeId) {
        auto it = challenges_.find(*challengeId);
        if (it != challenges_.end() && it->second.recoveryEmail == address && !it->second.used)
            challenge = &it->second;
    }
    const SendOutcome outcome = challenge ? SendOutcome::resent : SendOutcome::sent;
    if (!challenge) {
        const long long id = nextChallengeId_++;
        challenge = &challenges_[id];
        challenge->id = id;
        challenge->recoveryEmail = address;
    }
    const Timing timing = timings_.count(address) ? timings_[address] : Timing{};
    challenge->code = sixDigits();
    challenge->sentAt = now;
    applyTiming(*challenge, timing);
    challenge->wrongAttempts = 0;
    challenge->verificationToken.clear();
    return {outcome, *challenge};
}

AuthStore::VerifyResult AuthStore::verifyCode(long long challengeId, const std::string& code,
                                              const std::string& recoveryEmail) {
    std::lock_guard lock(mutex_);
    auto it = challenges_.find(challengeId);
    if (it == challenges_.end() || it->second.recoveryEmail != lowerCase(recoveryEmail) ||
        it->second.used)
        return {VerifyOutcome::noChallenge, {}};
    Challenge& challenge = it->second;
    if (code.empty())
        return {VerifyOutcome::emptyCode, challenge};
    if (Clock::now() >= challenge.expiresAt)
        return {VerifyOutcome::expired, challenge};
    // Six digits are guessed quickly without a cap on tries.
    if (challenge.wrongAttempts >= kMaxWrongAttempts)
        return {VerifyOutcome::tooManyAttempts, challenge};
    if (code != challenge.code) {
        ++challenge.wrongAttempts;
        return {VerifyOutcome::wrongCode, challenge};
    }
    if (challenge.verificationToken.empty())
        challenge.verificationToken = randomToken();
    return {VerifyOutcome::verified, challenge};
}

std::optional<AuthStore::Challenge> AuthStore::verifiedChallenge(long long challengeId,
                                                                 const std::string& token,
                                                                 const std::string& recoveryEmail) {
    std::lock_guard lock(mutex_);
    auto it = challenges_.find(challengeId);
    if (it == challenges_.end() || it->second.used || it->second.verificationToken.empty() ||
        it->second.verificationToken != token ||
        it->second.recoveryEmail != lowerCase(recoveryEmail))
        return std::nullopt;
    return it->second;
}

void AuthStore::spend(long long challengeId) {
    std::lock_guard lock(mutex_);
    if (auto it = challenges_.find(challengeId); it != challenges_.end())
        it->second.used = true;
}

void AuthStore::recordMail(Json mail) {
    std::lock_guard lock(mutex_);
    mail_.push_back(std::move(mail));
    if (mail_.size() > kMailCapacity)
        mail_.pop_front();
}

Json AuthStore::mailTo(const std::string& to) {
    std::lock_guard lock(mutex_);
    Json list = Json::array();
    for (const auto& mail : mail_) {
        if (to.empty() || mail["to"] == lowerCase(to))
            list.push_back(mail);
    }
    return list;
}

} // namespace emulator
