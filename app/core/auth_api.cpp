/*
 * Has a default constructor and a close() that does nothing.
 */
#include "core/auth_api.h"

AuthApi::AuthApi() = default;

void AuthApi::close() {}
