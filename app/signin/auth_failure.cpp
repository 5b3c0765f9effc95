#include "signin/auth_failure.h"

#include "api/auth_api.h"
#include "api/http_failure.h"

namespace brindle {

AuthFailure describeAuthFailure(const std::exception_ptr& error, const QString& timeoutText,
                                const QString& otherText) {
    try {
        std::rethrow_exception(error);
    } catch (const AuthError& refusal) {
        return {refusal.message(), refusal.retryAfterSeconds().value_or(0)};
    } catch (const HttpFailure& failure) {
        return {failure.kind() == HttpFailure::Kind::timeout ? timeoutText : otherText};
    } catch (...) {
        return {otherText};
    }
}

} // namespace brindle
