/*
 * Serves sign-up in three steps: send a code to a recovery address, verify it, then create the
 * account. Verifying gives a challenge id and a token, which the sign-up must bring back with the
 * same recovery address. The sign-up checks the form, the challenge, the address and the domain in
 * that order, and only then opens a stream that creates the account through a callback. AuthStore
 * holds the challenges and PlanBook the queued stream plans; the handlers share both through
 * shared pointers. Control routes let tests set code timing and queue plans.
 */
#include <deque>

#include <QRegularExpression>

#include "auth_routes.h"
#include "emulator.h"
#include "signup_stream.h"

namespace emulator {

namespace {

// Stream plans that tests queue for an address; each sign-up of that address takes one.
class PlanBook {
public:
    // Keys are stored in lower case, while take() looks its address up unchanged, so callers of
    // take() must pass it in lower case.
    void add(const std::string& address, const Json& plan) {
        std::lock_guard lock(mutex_);
        plans_[lowerCase(address)].push_back(plan);
    }

    // Plans come out in the order they were queued. With none left, the address gets a default
    // plan.
    SignUpStreamPlan take(const std::string& address) {
        std::lock_guard lock(mutex_);
        auto it = plans_.find(address);
        if (it == plans_.end() || it->second.empty())
            return {};
        const Json plan = it->second.front();
        it->second.pop_front();
        return SignUpStreamPlan::fromJson(plan);
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Json>> plans_;
};

std::string withSeconds(long long seconds) {
    return std::to_string(seconds) + "초 뒤에 재발송 가능합니다.";
}

// Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx. The three
// bytes of 가, EA B0 80, count as one, so a limit in characters does not shrink for Korean names.
size_t characterCount(const std::string& text) {
    return size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first rule the sign-up breaks, as the service words it, or none.
std::optional<std::pair<int, std::string>> signUpRefusal(const Json& body) {
    // 4 to 253 characters in all; labels of 1 to 63 that neither start nor end with a hyphen; a
    // last label of letters only. a.co passes, a-.com and a.c1 do not.
    static const QRegularExpression kDomain(QRegularExpression::anchoredPattern(
        QStringLiteral(R"((?=.{4,253}$)(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\.)+[a-z]{2,63})")));
    // 1 to 64 characters that start and end with a letter or digit: a.b passes, a. and .a do not.
    static const QRegularExpression kLocalPart(QRegularExpression::anchoredPattern(
        QStringLiteral(R"((?=.{1,64}$)[a-z0-9](?:[a-z0-9._-]*[a-z0-9])?)")));
    const std::string domain = lowerCase(textMember(body, "domain"));
    const std::string localPart = lowerCase(textMember(body, "localPart"));
    const auto& password = member(body, "password");
    // This comes first because it also settles the types: the sign-up handler later reads the
    // verification id as an integer and the token as a string without checking again.
    const bool complete = !textMember(body, "companyName").empty() && !domain.empty() &&
                          !localPart.empty() && password.is_string() &&
                          !password.get<std::string>().empty() &&
                          !textMember(body, "recoveryEmail").empty() &&
                          member(body, "recoveryVerificationId").is_number_integer() &&
                          member(body, "recoveryVerificationToken").is_string();
    if (!complete)
        return {{400,
                 "사업자명, 도메인, 대표 메일 아이디, 비밀번호, 보조 이메일을 모두 입력해주세요."}};
    if (characterCount(textMember(body, "companyName")) > 191)
        return {{400, "사업자명은 191자 이내로 입력해주세요."}};
    // Compared as JSON values, so a confirmation that is not a string also differs from the
    // password.
    if (member(body, "passwordConfirm") != password)
        return {{400, "비밀번호 확인이 일치하지 않습니다."}};
    // Only the JSON value true counts, not 1 or "true".
    if (member(body, "termsAccepted") != true)
        return {{400, "이용약관 및 개인정보처리방침에 동의해주세요."}};
    if (domain.rfind("www.", 0) == 0)
        return {{400, "www를 제외한 도메인으로 입력해주세요."}};
    if (!kDomain.match(QString::fromStdString(domain)).hasMatch())
        return {{400, "올바른 도메인 주소를 입력해주세요."}};
    if (!kLocalPart.match(QString::fromStdString(localPart)).hasMatch())
        return {{400, "대표 메일 아이디는 영문 소문자, 숫자, 점(.), 하이픈(-), 밑줄(_)만 사용할 수 "
                      "있습니다."}};
    // Both parts can be within their own limits and still be too long together: 64 + 1 + 190 is
    // 255.
    if (localPart.size() + 1 + domain.size() > 254)
        return {{400, "도메인과 생성될 메일 주소가 너무 깁니다. 도메인 값을 확인해주세요."}};
    if (!isEmailAddress(lowerCase(textMember(body, "recoveryEmail"))))
        return {{400, "보조 이메일 형식이 올바르지 않습니다."}};
    return std::nullopt;
}

void registerRecoveryCodes(Emulator& emulator, const std::shared_ptr<AuthStore>& store) {
    emulator.server().Post(
        "/api/auth/signup-recovery/send",
        [&emulator, store](const httplib::Request& request, httplib::Response& response) {
            auto accepted = acceptAuthRequest(emulator, request, response, "recoveryEmail");
            if (!accepted)
                return;
            const Json& body = accepted->body;
            const std::string& recoveryEmail = accepted->address;
            const auto& id = member(body, "challengeId");
            // A null id is passed to the store as none and an integer as it is; any other type is
            // refused here.
            if (!id.is_null() && !id.is_number_integer()) {
                Emulator::sendJson(response, 400, {{"message", "잘못된 요청입니다."}});
                return;
            }
            if (!isEmailAddress(recoveryEmail)) {
                Emulator::sendJson(
                    response, 400,
                    {{"message", recoveryEmail.empty() ? "보조 이메일을 입력해주세요."
                                                       : "보조 이메일 형식이 올바르지 않습니다."}});
                return;
            }
            const auto sent = store->sendCode(
                id.is_null() ? std::nullopt : std::optional(id.get<long long>()), recoveryEmail);
            if (sent.outcome == AuthStore::SendOutcome::tooEarly) {
                Emulator::sendJson(response, 429,
                                   {{"message", withSeconds(sent.retryAfterSeconds)},
                                    {"retryAfterSeconds", sent.retryAfterSeconds}});
                return;
            }
            // These go into both the mail and the reply. The code itself goes only into the
            // recorded mail, so a test has to read it there.
            const Json times = {{"challengeId", sent.challenge.id},
                                {"expiresAt", isoUtc(sent.challenge.expiresAt)},
                                {"resendAvailableAt", isoUtc(sent.challenge.resendAvailableAt)}};
            Json mail = {
                {"kind", "recovery-code"}, {"to", recoveryEmail}, {"code", sent.challenge.code}};
            mail.update(times);
            store->recordMail(std::move(mail));
            Json reply = times;
            reply["message"] = sent.outcome == AuthStore::SendOutcome::sent
                                   ? "인증번호를 보냈습니다. 3분 안에 입력해주세요."
                                   : "인증번호를 다시 보냈습니다.";
            Emulator::sendJson(response, 200, reply);
        });

    emulator.server().Post("/api/auth/signup-recovery/verify", [&emulator, store](
                                                                   const httplib::Request& request,
                                                                   httplib::Response& response) {
        auto accepted = acceptAuthRequest(emulator, request, response, "recoveryEmail");
        if (!accepted)
            return;
        const Json& body = accepted->body;
        const std::string& recoveryEmail = accepted->address;
        const auto& id = member(body, "challengeId");
        using Outcome = AuthStore::VerifyOutcome;
        // Without an integer id there is nothing to look up, so the store is not asked.
        const auto checked =
            id.is_number_integer()
                ? store->verifyCode(id.get<long long>(), textMember(body, "code"), recoveryEmail)
                : AuthStore::VerifyResult{Outcome::noChallenge, {}};
        switch (checked.outcome) {
        case Outcome::verified:
            // The client sends these two back as recoveryVerificationId and
            // recoveryVerificationToken when it signs up.
            Emulator::sendJson(response, 200,
                               {{"challengeId", checked.challenge.id},
                                {"verificationToken", checked.challenge.verificationToken},
                                {"message", "보조 이메일 인증이 완료되었습니다."}});
            return;
        case Outcome::noChallenge:
            Emulator::sendJson(response, 400, {{"message", "먼저 인증번호를 받아주세요."}});
            return;
        case Outcome::emptyCode:
            Emulator::sendJson(response, 400, {{"message", "인증번호를 입력해주세요."}});
            return;
        case Outcome::expired:
            Emulator::sendJson(
                response, 400,
                {{"message", "보조 이메일 인증이 만료되었습니다. 인증번호를 다시 받아주세요."}});
            return;
        case Outcome::tooManyAttempts:
            Emulator::sendJson(
                response, 429,
                {{"message", "인증번호를 5회 잘못 입력했습니다. 인증번호를 다시 받아주세요."}});
            return;
        case Outcome::wrongCode:
            Emulator::sendJson(response, 400, {{"message", "인증번호가 일치하지 않습니다."}});
            return;
        }
    });
}

void registerSignUp(Emulator& emulator, const std::shared_ptr<AuthStore>& store,
                    const std::shared_ptr<PlanBook>& plans) {
    emulator.server().Post("/api/auth/signup", [&emulator, store,
                                                plans](const httplib::Request& request,
                                                       httplib::Response& response) {
        auto accepted = acceptAuthRequest(emulator, request, response, [](const Json& body) {
            return textMember(body, "localPart") + "@" + textMember(body, "domain");
        });
        if (!accepted)
            return;
        const Json& body = accepted->body;
        const std::string& address = accepted->address;
        const std::string domain = lowerCase(textMember(body, "domain"));
        // Must run before the challenge is looked up: the get calls below throw on a value of the
        // wrong type.
        if (auto refusal = signUpRefusal(body)) {
            Emulator::sendJson(response, refusal->first, {{"message", refusal->second}});
            return;
        }
        const std::string recoveryEmail = lowerCase(textMember(body, "recoveryEmail"));
        const auto challenge = store->verifiedChallenge(
            member(body, "recoveryVerificationId").get<long long>(),
            member(body, "recoveryVerificationToken").get<std::string>(), recoveryEmail);
        if (!challenge) {
            Emulator::sendJson(
                response, 403,
                {{"message", "보조 이메일 인증을 완료해야 회원가입할 수 있습니다."}});
            return;
        }
        // The moment of expiry itself already counts as expired. A challenge can be verified and
        // still run out before the form is sent.
        if (Clock::now() >= challenge->expiresAt) {
            Emulator::sendJson(
                response, 403,
                {{"message", "보조 이메일 인증이 만료되었습니다. 인증번호를 다시 받아주세요."}});
            return;
        }
        // Checked before the domain, so a taken address gets the message that points to login,
        // even when its domain is in use too.
        if (emulator.state().account(address)) {
            Emulator::sendJson(
                response, 409,
                {{"message", "이미 등록된 대표 메일 주소입니다. 로그인 또는 비밀번호 "
                             "재설정을 이용해주세요."}});
            return;
        }
        if (emulator.state().domainInUse(domain)) {
            Emulator::sendJson(response, 409,
                               {{"message", "이미 다른 계정에서 사용 중인 도메인입니다."}});
            return;
        }
        // Runs while the response is being streamed, after this handler has returned, so it holds
        // copies of the form's values, not references into the request. It gives an error text, or
        // none on success.
        SignUpStream::CreateAccount create =
            [&emulator, store, address, password = member(body, "password").get<std::string>(),
             recovery = AuthStore::Recovery{recoveryEmail, textMember(body, "companyName")},
             challengeId = challenge->id]() -> std::optional<std::string> {
            // A failure returns before the recovery data is set and the challenge spent, so the
            // challenge stays unspent for another try.
            if (!emulator.state().addMailUser(address, password))
                return "메일 서버 생성 중 오류가 발생했습니다.";
            store->setRecovery(address, recovery);
            store->spend(challengeId);
            return std::nullopt;
        };
        // The plan is taken only now, so a refused sign-up leaves the queue as it was. The stream
        // is shared because httplib may call the provider more than once, and the object must last
        // between calls.
        auto stream = std::make_shared<SignUpStream>(plans->take(address), address);
        response.set_chunked_content_provider(
            "application/x-ndjson; charset=utf-8",
            [&emulator, stream, create](size_t, httplib::DataSink& sink) {
                return stream->write(
                    sink, [&emulator](int milliseconds) { return emulator.sleepFor(milliseconds); },
                    create);
            });
    });
}

void registerControls(Emulator& emulator, const std::shared_ptr<AuthStore>& store,
                      const std::shared_ptr<PlanBook>& plans) {
    emulator.server().Post("/__emulator/recovery-codes/timing",
                           [store](const httplib::Request& request, httplib::Response& response) {
                               auto body = Emulator::parseBody(request, response);
                               if (!body)
                                   return;
                               AuthStore::Timing timing;
                               // A member left out keeps the default of AuthStore::Timing.
                               timing.expiresInSeconds =
                                   body->value("expiresInSeconds", timing.expiresInSeconds);
                               timing.resendAfterSeconds =
                                   body->value("resendAfterSeconds", timing.resendAfterSeconds);
                               store->setTiming(textMember(*body, "recoveryEmail"), timing);
                               Emulator::sendJson(response, 200, {{"ok", true}});
                           });

    emulator.server().Post("/__emulator/signup-streams",
                           [plans](const httplib::Request& request, httplib::Response& response) {
                               auto body = Emulator::parseBody(request, response);
                               if (!body)
                                   return;
                               // The result is dropped; take() parses the stored JSON again when a
                               // sign-up uses it.
                               SignUpStreamPlan::fromJson(*body); // refuses a bad plan now
                               plans->add(textMember(*body, "email"), *body);
                               Emulator::sendJson(response, 200, {{"ok", true}});
                           });
}

} // namespace

// One PlanBook serves both the control route that fills it and the sign-up route that empties it;
// the handlers' shared pointers keep it alive after this returns.
void registerSignUpRoutes(Emulator& emulator, std::shared_ptr<AuthStore> store) {
    auto plans = std::make_shared<PlanBook>();
    registerRecoveryCodes(emulator, store);
    registerSignUp(emulator, store, plans);
    registerControls(emulator, store, plans);
}

} // namespace emulator
