#pragma once

#include "channel_plugin.h"

namespace brindle::platform {

// Hands web and mail addresses to the system to open; other schemes (files,
// programs, custom handlers) are refused, so that no text from a server can start
// anything else.
class UrlLauncherPlugin : public ChannelPlugin {
public:
    static void registerWith(engine::PluginRegistrar* registrar) {
        registerPlugin<UrlLauncherPlugin>(registrar);
    }

    using ChannelPlugin::ChannelPlugin;

protected:
    void handleCall(const engine::MethodCall& call,
                    engine::MethodChannel::Responder respond) override;
};

} // namespace brindle::platform
