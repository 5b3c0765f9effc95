/*
 * Sends method calls through the messenger under one channel name and unpacks the calls that
 * arrive there. Outgoing calls are encoded, sent, and their reply bytes decoded before the
 * callback sees them; incoming ones take the reverse path through the installed handler. The
 * awaitable form is built on the callback form and depends on its answers arriving after
 * invokeMethod has returned.
 */
#include "method_channel.h"

#include <QCoreApplication>

#include "messenger.h"
#include "method_codec.h"

namespace brindle::engine {

namespace {

// Resumes the awaiting coroutine with the reply; the messenger always answers later
// on the event loop, so the coroutine has been suspended by then.
struct ReplyAwaiter {
    const MethodChannel* channel;
    std::string method;
    CodecValue arguments;
    std::optional<MethodReply> reply;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        // The callback keeps a pointer to this awaiter, so the awaiter must stay at the same
        // address until the answer comes; living in the coroutine's frame ensures that.
        channel->invokeMethod(std::move(method), std::move(arguments),
                              [this, handle](MethodReply answer) {
                                  reply = std::move(answer);
                                  // The resumed coroutine may finish and destroy this awaiter, so
                                  // the reply is stored before this call and nothing touches it
                                  // after.
                                  handle.resume();
                              });
    }
    MethodReply await_resume() { return std::move(*reply); }
};

} // namespace

MethodChannel::MethodChannel(Messenger* messenger, std::string name)
    : m_messenger(messenger)
    , m_name(std::move(name)) {}

void MethodChannel::setMethodCallHandler(CallHandler handler) {
    if (!m_messenger)
        return;
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    // The messenger's callback owns the handler and captures nothing of this channel, so it keeps
    // working after the channel object is gone.
    m_messenger->setMessageHandler(
        m_name, [handler = std::move(handler)](const Bytes& message, Messenger::Reply reply) {
            const auto call = MethodCodec::decodeMethodCall(message);
            if (!call)
                return; // the dropped reply answers "not implemented"
            handler(*call, [reply = std::move(reply)](const MethodReply& answer) {
                reply(MethodCodec::encodeReply(answer));
            });
        });
}

void MethodChannel::invokeMethod(std::string method, CodecValue arguments,
                                 std::function<void(MethodReply)> onReply) const {
    if (!m_messenger) {
        // Even this answer is queued, since ReplyAwaiter must not be resumed from inside
        // await_suspend.
        if (onReply && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [onReply = std::move(onReply)]() { onReply(MethodReply::notImplemented()); },
                Qt::QueuedConnection);
        return;
    }
    auto message = MethodCodec::encodeMethodCall({std::move(method), std::move(arguments)});
    // An empty callback is passed on as empty. Wrapped in the lambda below it would look callable,
    // and calling it would throw std::bad_function_call.
    if (!onReply) {
        m_messenger->send(m_name, std::move(message));
        return;
    }
    m_messenger->send(m_name, std::move(message),
                      [onReply = std::move(onReply)](const Bytes& reply) {
                          onReply(MethodCodec::decodeReply(reply));
                      });
}

QCoro::Task<MethodReply> MethodChannel::invoke(std::string method, CodecValue arguments) const {
    // A named awaiter, not a temporary: GCC 12 mishandles temporary awaiters that
    // live across the suspension.
    ReplyAwaiter awaiter{this, std::move(method), std::move(arguments), {}};
    MethodReply reply = co_await awaiter;
    co_return reply;
}

} // namespace brindle::engine
