/*
 * Holds the account's overview, signature and DNS-setup request and refreshes them from the web
 * API. The three loaders share one shape: an action names the busy flag and the failure text, and
 * a request lambda awaits the reply, checks its scope and then stores the result. A full refresh
 * applies the overview first and then awaits the signature refresh inside its own request. The
 * management right is worked out from the held overview on each call, so there is no second copy
 * to keep in step.
 */
#include "account/account_state.h"

#include <array>

#include <QPointer>

#include "account/account_profile.h"
#include "api/api_client.h"
#include "api/lenient_json.h"
#include "base/app_clock.h"
#include "base/app_error.h"
#include "core/app_controller.h"
#include "core/app_controller_action.h"
#include "mailbox/session/mail_session_service.h"

namespace brindle {

AccountState::AccountState(AppController& controller)
    : AreaState(controller) {}

QString AccountState::accountDomain() const {
    // The first at sign decides: found at index 4, the domain starts at index 5. An address that
    // ends with it gives an empty domain.
    const qsizetype at = accountAddress.indexOf(u'@');
    return at < 0 ? QString() : accountAddress.mid(at + 1);
}

// Returns a copy, so a result in the caller's hands stays valid when a later refresh replaces the
// overview.
std::optional<Json> AccountState::overviewObject(const char* key) const {
    if (!accountOverview)
        return std::nullopt;
    const Json& member = jsonMember(*accountOverview, key);
    if (!member.is_object())
        return std::nullopt;
    return member;
}

std::optional<Json> AccountState::setupInfo() const {
    return overviewObject("setup");
}

std::optional<Json> AccountState::aiAssistSettings() const {
    return overviewObject("aiAssist");
}

bool AccountState::hasManagementRight() const {
    return accountOverview && accountProfile::hasManagementRight(*accountOverview);
}

void AccountState::resetForSignOut() {
    // Dropping the overview also takes the management right away, so loadDnsSetupRequest returns
    // early until a new overview is applied.
    accountOverview.reset();
    signature = MailSignatureInfo();
    dnsSetupRequest.reset();
}

void AccountState::applyProfile(const Json& overview) {
    // Stored before the readers below can throw. If the display name is malformed, the language is
    // not read either, yet hasManagementRight already answers from the new overview.
    accountOverview = overview;
    if (const auto name = accountProfile::displayName(overview)) {
        displayName = *name;
        if (controller().mailSession)
            controller().mailSession->setSenderName(*name);
    }
    if (const auto code = accountProfile::language(overview))
        language = *code;
}

void AccountState::applySignature(const Json& reply) {
    const Json& value = jsonMember(reply, "signature");
    if (value.is_object())
        signature = MailSignatureInfo::fromJson(value);
}

QCoro::Task<> AccountState::refreshAccount(bool silent) {
    ControllerAction<AccountState> action{
        .busy = &AccountState::settingsBusy,
        .announce = silent ? Announce::end : Announce::startAndEnd,
        .setsStatus = false,
        .userFailureText = [silent](const AppError& error) -> std::optional<QString> {
            // The session stays: the user sees why and signs in again when they choose.
            if (error.statusCode() == 401)
                return AppError::sessionExpiredMessage();
            // Reached for failures other than 401, because that test comes first.
            if (silent)
                return std::nullopt;
            return error.message();
        },
    };
    auto request = [this](const ActionScope& scope) -> QCoro::Task<> {
        const Json overview = co_await controller().apiClient->getAppSettings(scope.token());
        // Stands between the await and the first write, so if the check throws, the held profile
        // stays as it was.
        scope.check();
        // A throw here skips the signature read below, leaving the previous signature in place.
        applyProfile(overview);
        co_await refreshSignature();
    };
    QCoro::Task<bool> running = runControllerAction(*this, std::move(action), std::move(request));
    co_await std::move(running);
}

namespace {

// Seconds between the refreshes after a resume: the service may still be waking up.
constexpr std::array<int, 4> kResumeRefreshDelays{0, 1, 3, 6};

} // namespace

QCoro::Task<> AccountState::refreshAccountAfterResume() {
    // This object may be destroyed during a sleep, so the guard has to be tested before
    // controller() or any member is used again.
    QPointer<AccountState> self(this);
    for (const int seconds : kResumeRefreshDelays) {
        // The delays add up: the refreshes start about 0, 1, 4 and 10 seconds after the call, plus
        // the time the earlier refreshes took.
        if (seconds > 0)
            co_await AppClock::instance().sleep(std::chrono::seconds(seconds));
        // Tested before each refresh, so a sign-out during a wait ends the whole series.
        if (!self || !controller().signedIn || controller().sessionToken.isEmpty())
            co_return;
        co_await refreshAccount(true);
    }
}

QCoro::Task<> AccountState::refreshSignature() {
    ControllerAction<AccountState> action{
        .busy = &AccountState::signatureBusy,
        .announce = Announce::none,
        .setsStatus = false,
        // The signature held so far stays in use.
        .userFailureText = [](const AppError&) { return std::optional<QString>(); },
    };
    auto request = [this](const ActionScope& scope) -> QCoro::Task<> {
        const Json reply = co_await controller().apiClient->getSignature(scope.token());
        scope.check();
        applySignature(reply);
    };
    QCoro::Task<bool> running = runControllerAction(*this, std::move(action), std::move(request));
    co_await std::move(running);
}

QCoro::Task<> AccountState::loadDnsSetupRequest() {
    // The overview must have been applied before this call. Without the right, the busy flag is
    // not touched and a request held from earlier stays.
    if (!hasManagementRight())
        co_return;
    ControllerAction<AccountState> action{
        .busy = &AccountState::dnsSetupLoading,
        .announce = Announce::end,
        .setsStatus = false,
        // Only the console shows it, and it reads it again when opened.
        .userFailureText = [](const AppError&) { return std::optional<QString>(); },
    };
    auto request = [this](const ActionScope& scope) -> QCoro::Task<> {
        const Json reply = co_await controller().apiClient->getDomainSetupAssistance(scope.token());
        scope.check();
        // Stored whole with no look at its shape, unlike the signature.
        dnsSetupRequest = reply;
    };
    QCoro::Task<bool> running = runControllerAction(*this, std::move(action), std::move(request));
    co_await std::move(running);
}

} // namespace brindle
