#include "api/auth_api.h"

AuthApi::AuthApi() = default;

void AuthApi::close() {}
