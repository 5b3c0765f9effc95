/*
 * Ties a plugin to its method channel: incoming calls are forwarded to the subclass's handleCall
 * together with the responder that answers them.
 */
#include "channel_plugin.h"

namespace brindle::platform {

QString textArgument(const engine::CodecValue& arguments, const char* key) {
    const engine::CodecValue& value = arguments.at(key);
    return value.isText() ? QString::fromStdString(value.toText()) : QString();
}

ChannelPlugin::ChannelPlugin(engine::PluginRegistrar* registrar)
    : m_registrar(registrar)
    , m_channel(registrar->messenger(), "brindle/" + registrar->name()) {
    m_channel.setMethodCallHandler(
        [this](const engine::MethodCall& call, engine::MethodChannel::Responder respond) {
            handleCall(call, std::move(respond));
        });
}

ChannelPlugin::~ChannelPlugin() {
    // The handler captures this, so it is taken off the channel before the object goes away.
    m_channel.setMethodCallHandler({});
}

} // namespace brindle::platform
