#include "api/auth_api.h"

namespace brindle {

AuthApi::AuthApi() = default;

void AuthApi::close() {}

} // namespace brindle
