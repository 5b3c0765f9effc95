#pragma once

#include <optional>
#include <string>

namespace emulator {

// A decimal count from a query or a path, from 1 to `most`; none for anything else.
inline std::optional<long long> positiveNumber(const std::string& text, long long most) {
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > most)
        return std::nullopt;
    return value;
}

} // namespace emulator
