#pragma once

#include <stdexcept>

#include <QString>

namespace brindle {

// A request that got no usable reply: it ran out of time, or the connection failed or
// broke off (refused redirects count as broken off). Each API client turns it into its
// own user-facing error.
class HttpFailure : public std::runtime_error {
public:
    enum class Kind { timeout, transfer };

    HttpFailure(Kind kind, const QString& detail);

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace brindle
