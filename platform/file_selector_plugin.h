#pragma once

#include "channel_plugin.h"

namespace brindle::platform {

// Open and save dialogs over the main window. They run without blocking the event
// loop; the reply comes when the user has chosen or cancelled.
class FileSelectorPlugin : public ChannelPlugin {
public:
    static void registerWith(engine::PluginRegistrar* registrar) {
        registerPlugin<FileSelectorPlugin>(registrar);
    }

    using ChannelPlugin::ChannelPlugin;

protected:
    void handleCall(const engine::MethodCall& call,
                    engine::MethodChannel::Responder respond) override;
};

} // namespace brindle::platform
