#include <exception>
#include <optional>

#include <QPointer>

#include "account/account_profile.h"
#include "api/lenient_json.h"
#include "base/app_error.h"
#include "core/app_controller.h"

namespace brindle {

void AppController::applyProfile(const Json& overview) {
    accountOverview = overview;
    if (const auto name = AccountProfile::displayName(overview)) {
        displayName = *name;
        if (mailSession)
            mailSession->setSenderName(*name);
    }
    if (const auto code = AccountProfile::language(overview))
        language = *code;
}

void AppController::applySignature(const Json& reply) {
    const Json& value = jsonMember(reply, "signature");
    if (value.is_object())
        signature = MailSignatureInfo::fromJson(value);
}

// Both refreshes hold the token they started with: a reply that arrives after that
// session ended (sign-out, another sign-in) belongs to no one and is dropped.
QCoro::Task<> AppController::refreshAccount(bool silent) {
    if (sessionToken.isEmpty() || settingsBusy)
        co_return;
    QPointer<AppController> self(this);
    const QString token = sessionToken;
    settingsBusy = true;
    if (!silent)
        notify();
    std::optional<AppError> refused;
    std::exception_ptr unexpected;
    try {
        const Json overview = co_await apiClient->getAppSettings(token);
        if (self && sessionToken == token) {
            applyProfile(overview);
            co_await refreshSignature();
        }
    } catch (const AppError& error) {
        refused = error;
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (self) {
        settingsBusy = false;
        if (refused && sessionToken == token) {
            // The session stays: the user sees why and signs in again when they choose.
            if (refused->statusCode() == 401)
                errorText = AppError::sessionExpiredMessage();
            else if (!silent)
                errorText = refused->message();
        }
        notify();
    }
    if (unexpected)
        std::rethrow_exception(unexpected);
}

QCoro::Task<> AppController::refreshSignature() {
    if (sessionToken.isEmpty() || signatureBusy)
        co_return;
    QPointer<AppController> self(this);
    const QString token = sessionToken;
    signatureBusy = true;
    std::exception_ptr unexpected;
    try {
        const Json reply = co_await apiClient->getSignature(token);
        if (self && sessionToken == token)
            applySignature(reply);
    } catch (const AppError&) {
        // The signature held so far stays in use.
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (self)
        signatureBusy = false;
    if (unexpected)
        std::rethrow_exception(unexpected);
}

} // namespace brindle
