#include "channel_plugin.h"

namespace brindle::platform {

ChannelPlugin::ChannelPlugin(engine::PluginRegistrar* registrar)
    : m_registrar(registrar)
    , m_channel(registrar->messenger(), "brindle/" + registrar->name()) {
    m_channel.setMethodCallHandler(
        [this](const engine::MethodCall& call, engine::MethodChannel::Responder respond) {
            handleCall(call, std::move(respond));
        });
}

ChannelPlugin::~ChannelPlugin() {
    m_channel.setMethodCallHandler({});
}

} // namespace brindle::platform
