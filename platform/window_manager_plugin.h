#pragma once

#include "channel_plugin.h"

namespace brindle::platform {

// Sizes, places, titles and shows the main window for the app. Bounds are those of the
// whole window, its frame included (WindowFrameBounds); the minimum size is the
// content's. Positions and sizes are logical pixels, as Qt takes them; the device pixel
// ratio that comes with them is not needed for that.
class WindowManagerPlugin : public ChannelPlugin {
public:
    static void registerWith(engine::PluginRegistrar* registrar) {
        registerPlugin<WindowManagerPlugin>(registrar);
    }

    using ChannelPlugin::ChannelPlugin;

protected:
    void handleCall(const engine::MethodCall& call,
                    engine::MethodChannel::Responder respond) override;
};

} // namespace brindle::platform
