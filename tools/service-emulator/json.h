#pragma once

#include <nlohmann/json.hpp>

namespace emulator {

// Member order matters to the client's contracts, so replies keep it.
using Json = nlohmann::ordered_json;

} // namespace emulator
