#pragma once

#include <nlohmann/json.hpp>

namespace brindle {

// The app's one JSON type: it keeps member order and tells 60 from 60.0, which the
// web API's replies and the lenient readers rely on.
using Json = nlohmann::ordered_json;

} // namespace brindle
