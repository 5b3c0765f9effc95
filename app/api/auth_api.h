#pragma once

namespace brindle {

// The client of the sign-in and recovery endpoints; it never sends the session token.
class AuthApi {
public:
    AuthApi();

    // Closes the HTTP client when one was created.
    void close();
};

} // namespace brindle
