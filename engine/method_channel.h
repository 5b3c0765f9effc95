#pragma once

#include <coroutine>
#include <functional>
#include <optional>
#include <string>

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "method_call.h"
#include "method_reply.h"

namespace brindle::engine {

class Messenger;

// A named channel of method calls over the messenger, encoded with MethodCodec. Once
// the messenger is gone, calls are answered "not implemented" and handlers are idle.
class MethodChannel {
public:
    // Answers one call; callable once. Dropping it unanswered replies "not implemented".
    using Responder = std::function<void(const MethodReply& reply)>;
    using CallHandler = std::function<void(const MethodCall& call, Responder respond)>;

    MethodChannel(Messenger* messenger, std::string name);

    const std::string& name() const { return m_name; }

    // An empty handler removes it. A message that is no method call is answered
    // "not implemented".
    void setMethodCallHandler(CallHandler handler);
    // `onReply` may be empty: the call is then sent without waiting for an answer.
    void invokeMethod(std::string method, CodecValue arguments = {},
                      std::function<void(MethodReply)> onReply = {}) const;
    // The awaitable form of invokeMethod.
    QCoro::Task<MethodReply> invoke(std::string method, CodecValue arguments = {}) const;

private:
    QPointer<Messenger> m_messenger;
    std::string m_name;
};

} // namespace brindle::engine
