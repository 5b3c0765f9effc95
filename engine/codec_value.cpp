#include "codec_value.h"

namespace brindle::engine {

double CodecValue::numberOr(double fallback) const {
    if (isInt())
        return static_cast<double>(toInt());
    if (isReal())
        return toReal();
    return fallback;
}

const CodecValue& CodecValue::at(const std::string& key) const {
    static const CodecValue null;
    if (!isMap())
        return null;
    const auto& map = toMap();
    const auto found = map.find(CodecValue(key));
    return found == map.end() ? null : found->second;
}

} // namespace brindle::engine
