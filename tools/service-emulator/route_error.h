#pragma once

#include <stdexcept>
#include <string>

namespace emulator {

// A refusal that a route answers with its own status and the text the client shows.
class RouteError : public std::runtime_error {
public:
    RouteError(int status, const std::string& message)
        : std::runtime_error(message)
        , m_status(status) {}

    int status() const { return m_status; }

private:
    int m_status;
};

} // namespace emulator
