#pragma once

#include "channel_plugin.h"

namespace brindle::platform {

// This platform has no push messaging: the push client learns so from every call,
// which is answered "not implemented".
class PushMessagingCorePlugin : public ChannelPlugin {
public:
    static void registerWith(engine::PluginRegistrar* registrar) {
        registerPlugin<PushMessagingCorePlugin>(registrar);
    }

    using ChannelPlugin::ChannelPlugin;

protected:
    void handleCall(const engine::MethodCall& call,
                    engine::MethodChannel::Responder respond) override;
};

} // namespace brindle::platform
