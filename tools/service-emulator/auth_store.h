#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "json.h"
#include "time_text.h"

namespace emulator {

// What the sign-in, recovery and sign-up routes keep: each account's recovery address
// and company name, the six-digit codes sent to recovery addresses, and the mail those
// routes "send", which tests read back through the control routes.
class AuthStore {
public:
    struct Recovery {
        std::string recoveryEmail;
        std::string companyName;
    };

    struct Challenge {
        long long id = 0;
        std::string recoveryEmail;
        std::string code;
        Clock::time_point sentAt;
        Clock::time_point expiresAt;
        Clock::time_point resendAvailableAt;
        int wrongAttempts = 0;
        std::string verificationToken; // set once the code was entered right
        bool used = false;             // a sign-up has spent it
    };

    struct Timing {
        int expiresInSeconds = 180;
        int resendAfterSeconds = 60;
    };

    enum class SendOutcome { sent, resent, tooEarly };
    struct SendResult {
        SendOutcome outcome;
        Challenge challenge;
        long long retryAfterSeconds = 0;
    };

    enum class VerifyOutcome {
        verified,
        noChallenge,
        emptyCode,
        expired,
        tooManyAttempts,
        wrongCode
    };
    struct VerifyResult {
        VerifyOutcome outcome;
        Challenge challenge;
    };

    // Reads the seed accounts' "recovery": {"recoveryEmail", "companyName"}.
    explicit AuthStore(const Json& seed);

    void setRecovery(const std::string& email, Recovery recovery);
    std::optional<Recovery> recovery(const std::string& email);
    std::vector<std::string> accountsRecoveredAt(const std::string& recoveryEmail);

    // The code lifetime and resend wait for the address, from now on and for the codes
    // already sent to it.
    void setTiming(const std::string& recoveryEmail, Timing timing);
    SendResult sendCode(std::optional<long long> challengeId, const std::string& recoveryEmail);
    VerifyResult verifyCode(long long challengeId, const std::string& code,
                            const std::string& recoveryEmail);
    // The verified, unspent, unexpired challenge that the sign-up names, or none.
    std::optional<Challenge> verifiedChallenge(long long challengeId, const std::string& token,
                                               const std::string& recoveryEmail);
    void spend(long long challengeId);

    void recordMail(Json mail);
    Json mailTo(const std::string& to);

private:
    Challenge* latestFor(const std::string& recoveryEmail);
    static void applyTiming(Challenge& challenge, Timing timing);

    std::mutex mutex_;
    std::unordered_map<std::string, Recovery> recoveries_;
    std::unordered_map<long long, Challenge> challenges_;
    std::unordered_map<std::string, Timing> timings_;
    long long nextChallengeId_ = 1001;
    std::deque<Json> mail_;
};

// The address rule the client's forms share: something@something.something, no blanks.
bool isEmailAddress(const std::string& text);
std::string trimmed(const std::string& text);

} // namespace emulator
