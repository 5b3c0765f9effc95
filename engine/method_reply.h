#pragma once

#include <stdexcept>
#include <string>

#include "codec_value.h"

namespace brindle::engine {

// The failure a method call ends in when the other side answers with an error or
// does not implement the method; `code` is "not_implemented" for the latter.
class MethodCallError : public std::runtime_error {
public:
    MethodCallError(std::string code, const std::string& message)
        : std::runtime_error(code + ": " + message)
        , m_code(std::move(code)) {}
    const std::string& code() const { return m_code; }

private:
    std::string m_code;
};

// The answer to one method call: a value, an error, or "not implemented".
struct MethodReply {
    enum class Kind { success, error, notImplemented };

    static MethodReply success(CodecValue value = {}) {
        MethodReply reply;
        reply.kind = Kind::success;
        reply.value = std::move(value);
        return reply;
    }
    static MethodReply error(std::string code, std::string message = {}, CodecValue details = {}) {
        MethodReply reply;
        reply.kind = Kind::error;
        reply.errorCode = std::move(code);
        reply.errorMessage = std::move(message);
        reply.errorDetails = std::move(details);
        return reply;
    }
    static MethodReply notImplemented() { return {}; }

    bool isSuccess() const { return kind == Kind::success; }
    // The value of a success; throws MethodCallError otherwise.
    const CodecValue& valueOrThrow() const;

    Kind kind = Kind::notImplemented;
    CodecValue value;
    std::string errorCode;
    std::string errorMessage;
    CodecValue errorDetails;
};

} // namespace brindle::engine
