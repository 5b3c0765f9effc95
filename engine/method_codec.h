#pragma once

#include <optional>

#include "codec_value.h"
#include "method_call.h"
#include "method_reply.h"

namespace brindle::engine {

// Our own compact typed encoding of codec values, method calls and replies. Both
// sides of a channel use it; nothing outside this process reads it.
//
// A value is one tag byte, then: nothing (null, true, false); 8 bytes little-endian
// (integer, IEEE 754 real); a length as an unsigned LEB128 and that many bytes
// (text, byte array); a count and that many values (list) or key-value pairs (map).
// A call is the method name as a text value followed by the arguments. A reply is
// empty for "not implemented", else 0 and the value, or 1, the code, the message
// and the details.
class MethodCodec {
public:
    static Bytes encodeValue(const CodecValue& value);
    // None for malformed bytes, trailing bytes included.
    static std::optional<CodecValue> decodeValue(const Bytes& bytes);

    static Bytes encodeMethodCall(const MethodCall& call);
    static std::optional<MethodCall> decodeMethodCall(const Bytes& bytes);

    static Bytes encodeReply(const MethodReply& reply);
    // Malformed bytes read as the error "malformed_reply".
    static MethodReply decodeReply(const Bytes& bytes);
};

} // namespace brindle::engine
