#pragma once

#include "engine/plugin.h"
#include "engine/plugin_registrar.h"

namespace brindle::platform {

// The app's views create Qt's web views directly; what the process must do for them
// happens before the application object exists, so the program calls
// prepareApplication first thing.
class WebViewPlugin : public engine::Plugin {
public:
    static void prepareApplication();
    static void registerWith(engine::PluginRegistrar* registrar);
};

} // namespace brindle::platform
