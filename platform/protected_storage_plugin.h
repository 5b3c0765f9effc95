#pragma once

#include "channel_plugin.h"

namespace brindle::platform {

// Texts kept encrypted for the user in the platform's secret store, by key, under the
// app's one service name. A missing key reads as null; the store's plaintext
// fallback is never used.
class ProtectedStoragePlugin : public ChannelPlugin {
public:
    static void registerWith(engine::PluginRegistrar* registrar) {
        registerPlugin<ProtectedStoragePlugin>(registrar);
    }

    using ChannelPlugin::ChannelPlugin;

protected:
    void handleCall(const engine::MethodCall& call,
                    engine::MethodChannel::Responder respond) override;
};

} // namespace brindle::platform
