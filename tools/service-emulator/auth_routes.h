#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <httplib.h>

#include "auth_store.h"

namespace emulator {

class Emulator;

// The sign-up family: recovery codes and the streamed sign-up, sharing the auth store.
void registerSignUpRoutes(Emulator& emulator, std::shared_ptr<AuthStore> store);

// A request of the routes without a session: its JSON body and the address it is about.
struct AuthRequest {
    Json body;
    std::string address;
};
// The request, unless it is answered already: its body is not JSON, or a fault aimed at
// its address answered it.
std::optional<AuthRequest>
acceptAuthRequest(Emulator& emulator, const httplib::Request& request, httplib::Response& response,
                  const std::function<std::string(const Json&)>& addressOf);
// The same for the address under the key.
std::optional<AuthRequest> acceptAuthRequest(Emulator& emulator, const httplib::Request& request,
                                             httplib::Response& response, const char* addressKey);

// The first two characters of the local part, then "***": ab***@example.com.
std::string maskedAddress(const std::string& email);
// The request body's text member, trimmed, or "" when it is absent or not text.
std::string textMember(const Json& body, const char* key);

} // namespace emulator
