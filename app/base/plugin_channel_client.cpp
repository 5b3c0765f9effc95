/*
 * Sends method calls over one named channel and unwraps the replies for subclasses. The messenger
 * is looked up once, when the client is built, not at each call.
 */
#include "base/plugin_channel_client.h"

#include "base/engine_messenger.h"

namespace brindle {

using brindle::engine::CodecValue;

PluginChannelClient::PluginChannelClient(std::string channel, brindle::engine::Messenger* messenger)
    : m_channel(engineMessenger(messenger), std::move(channel)) {}

QCoro::Task<CodecValue> PluginChannelClient::call(const char* method, CodecValue arguments) const {
    const auto reply = co_await m_channel.invoke(method, std::move(arguments));
    // An error reply turns into an exception here, which reaches the caller at its own co_await.
    co_return reply.valueOrThrow();
}

QCoro::Task<bool> PluginChannelClient::callForBool(const char* method) const {
    const CodecValue value = co_await call(method);
    co_return value.isTrue();
}

} // namespace brindle
