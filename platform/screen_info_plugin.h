#pragma once

#include "channel_plugin.h"

namespace brindle::platform {

// The displays and the pointer, in logical pixels of the virtual desktop.
class ScreenInfoPlugin : public ChannelPlugin {
public:
    static void registerWith(engine::PluginRegistrar* registrar) {
        registerPlugin<ScreenInfoPlugin>(registrar);
    }

    using ChannelPlugin::ChannelPlugin;

protected:
    void handleCall(const engine::MethodCall& call,
                    engine::MethodChannel::Responder respond) override;
};

} // namespace brindle::platform
