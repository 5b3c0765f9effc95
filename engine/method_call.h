/*
 * Pairs a method name with its arguments for the codec and channels.
 */
#pragma once

#include <string>

#include "codec_value.h"

namespace brindle::engine {

struct MethodCall {
    std::string method;
    CodecValue arguments;
};

} // namespace brindle::engine
