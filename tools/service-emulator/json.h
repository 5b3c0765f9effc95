#pragma once

#include <nlohmann/json.hpp>

namespace emulator {

// Member order matters to the client's contracts, so replies keep it.
using Json = nlohmann::ordered_json;

// The member, or null when the object lacks it (a const object's [] must not be asked
// for a missing key).
inline const Json& member(const Json& object, const char* key) {
    static const Json kNull;
    if (!object.is_object())
        return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

} // namespace emulator
