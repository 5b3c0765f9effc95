#include "auth_routes.h"

#include "emulator.h"

namespace emulator {

namespace {

constexpr auto kSessionLifetime = std::chrono::hours(24 * 30);
constexpr auto kResetLinkLifetime = std::chrono::minutes(5);

void registerSignIn(Emulator& emulator) {
    // Checked against the seeded accounts and the mail server's users, so a mailbox that
    // signs in here also logs in over IMAP.
    emulator.server().Post("/api/auth/app-login/verify", [&emulator](
                                                             const httplib::Request& request,
                                                             httplib::Response& response) {
        auto accepted = acceptAuthRequest(emulator, request, response, "email");
        if (!accepted)
            return;
        const Json& body = accepted->body;
        const std::string& email = accepted->address;
        const auto& password = member(body, "password");
        if (email.empty() || !password.is_string() || password.get<std::string>().empty()) {
            Emulator::sendJson(response, 400, {{"message", "이메일과 비밀번호를 입력해주세요."}});
            return;
        }
        if (!emulator.state().checkPassword(email, password.get<std::string>())) {
            Emulator::sendJson(response, 401, {{"message", "비밀번호가 일치하지 않습니다."}});
            return;
        }
        const auto account = emulator.state().account(email);
        Emulator::sendJson(
            response, 200,
            {{"session",
              {{"token", emulator.state().openSession(email)},
               {"expiresAt", isoUtc(Clock::now() + kSessionLifetime)}}},
             {"user",
              {{"email", email},
               {"displayName", member(member(account->settings, "user"), "displayName")}}}});
    });

    // Ends the session of the bearer token: later requests with it get 401.
    emulator.server().Post(
        "/api/auth/app-login/logout",
        [&emulator](const httplib::Request& request, httplib::Response& response) {
            if (!emulator.requireSession(request, response))
                return;
            emulator.state().closeSession(Emulator::bearerToken(request));
            Emulator::sendJson(response, 200, {{"ok", true}});
        });
}

void registerRecovery(Emulator& emulator, const std::shared_ptr<AuthStore>& store) {
    // Mails every login ID whose recovery address this is.
    emulator.server().Post(
        "/api/auth/find-id/request",
        [&emulator, store](const httplib::Request& request, httplib::Response& response) {
            auto accepted = acceptAuthRequest(emulator, request, response, "recoveryEmail");
            if (!accepted)
                return;
            const std::string& recoveryEmail = accepted->address;
            if (!isEmailAddress(recoveryEmail)) {
                Emulator::sendJson(response, 400,
                                   {{"message", "보조 이메일 형식이 올바르지 않습니다."}});
                return;
            }
            const auto accounts = store->accountsRecoveredAt(recoveryEmail);
            if (accounts.empty()) {
                // The same words whether or not an account exists.
                Emulator::sendJson(response, 200,
                                   {{"message", "입력한 보조 이메일로 가입한 계정이 있다면 "
                                                "아이디 안내 메일을 보냈습니다."}});
                return;
            }
            store->recordMail({{"kind", "find-id"}, {"to", recoveryEmail}, {"accounts", accounts}});
            Emulator::sendJson(response, 200,
                               {{"maskedRecoveryEmail", maskedAddress(recoveryEmail)},
                                {"accountCount", accounts.size()},
                                {"message", "아이디 안내 메일을 보냈습니다."}});
        });

    // Mails a reset link, valid for 5 minutes, to the account's recovery address when the
    // company name matches.
    emulator.server().Post("/api/auth/password-reset/request", [&emulator, store](
                                                                   const httplib::Request& request,
                                                                   httplib::Response& response) {
        auto accepted = acceptAuthRequest(emulator, request, response, "email");
        if (!accepted)
            return;
        const Json& body = accepted->body;
        const std::string& email = accepted->address;
        const std::string companyName = textMember(body, "companyName");
        if (!isEmailAddress(email) || companyName.empty()) {
            Emulator::sendJson(response, 400,
                               {{"message", "로그인 이메일과 사업자명을 입력해주세요."}});
            return;
        }
        const auto recovery = store->recovery(email);
        if (!recovery || recovery->companyName != companyName || recovery->recoveryEmail.empty()) {
            Emulator::sendJson(response, 404,
                               {{"message", "입력한 정보와 일치하는 계정을 찾을 수 없습니다."}});
            return;
        }
        store->recordMail({{"kind", "password-reset"},
                           {"to", recovery->recoveryEmail},
                           {"email", email},
                           {"link", "/reset-password?token=" + randomToken()},
                           {"expiresAt", isoUtc(Clock::now() + kResetLinkLifetime)}});
        Emulator::sendJson(
            response, 200,
            {{"message", "재설정 링크를 보냈습니다. 5분 안에 보조 이메일을 확인해주세요."},
             {"maskedRecoveryEmail", maskedAddress(recovery->recoveryEmail)}});
    });
}

void registerControls(Emulator& emulator, const std::shared_ptr<AuthStore>& store) {
    emulator.server().Post("/__emulator/account-recovery", [store](const httplib::Request& request,
                                                                   httplib::Response& response) {
        auto body = Emulator::parseBody(request, response);
        if (!body)
            return;
        store->setRecovery(textMember(*body, "email"),
                           {textMember(*body, "recoveryEmail"), textMember(*body, "companyName")});
        Emulator::sendJson(response, 200, {{"ok", true}});
    });

    emulator.server().Get("/__emulator/auth-mail", [store](const httplib::Request& request,
                                                           httplib::Response& response) {
        Emulator::sendJson(response, 200, store->mailTo(request.get_param_value("to")));
    });
}

} // namespace

std::string maskedAddress(const std::string& email) {
    const auto at = email.find('@');
    if (at == std::string::npos)
        return email;
    // Two characters, not two bytes: a UTF-8 sequence is never cut.
    size_t kept = 0;
    for (int characters = 0; kept < at && characters < 2; ++characters) {
        ++kept;
        while (kept < at && (static_cast<unsigned char>(email[kept]) & 0xC0) == 0x80)
            ++kept;
    }
    return email.substr(0, kept) + "***" + email.substr(at);
}

std::string textMember(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? trimmed(it->get<std::string>()) : std::string();
}

std::optional<AuthRequest>
acceptAuthRequest(Emulator& emulator, const httplib::Request& request, httplib::Response& response,
                  const std::function<std::string(const Json&)>& addressOf) {
    auto body = Emulator::parseBody(request, response);
    if (!body)
        return std::nullopt;
    AuthRequest accepted{std::move(*body), {}};
    accepted.address = lowerCase(addressOf(accepted.body));
    if (emulator.answerFaultFor(request, response, accepted.address))
        return std::nullopt;
    return accepted;
}

std::optional<AuthRequest> acceptAuthRequest(Emulator& emulator, const httplib::Request& request,
                                             httplib::Response& response, const char* addressKey) {
    return acceptAuthRequest(emulator, request, response, [addressKey](const Json& body) {
        return textMember(body, addressKey);
    });
}

void registerAuthRoutes(Emulator& emulator) {
    auto store = std::make_shared<AuthStore>(emulator.seed());
    registerSignIn(emulator);
    registerRecovery(emulator, store);
    registerControls(emulator, store);
    registerSignUpRoutes(emulator, store);
}

} // namespace emulator
