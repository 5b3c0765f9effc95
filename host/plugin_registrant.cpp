#include "plugin_registrant.h"

#include "engine/engine.h"
#include "platform/file_selector_plugin.h"
#include "platform/protected_storage_plugin.h"
#include "platform/push_messaging_core_plugin.h"
#include "platform/screen_info_plugin.h"
#include "platform/url_launcher_plugin.h"
#include "platform/web_view_plugin.h"
#include "platform/window_manager_plugin.h"

using namespace brindle::platform;

void registerPlugins(brindle::engine::Engine& engine) {
    auto& plugins = engine.plugins();
    FileSelectorPlugin::registerWith(plugins.registrarForPlugin("file_selector"));
    PushMessagingCorePlugin::registerWith(plugins.registrarForPlugin("push_messaging_core"));
    ProtectedStoragePlugin::registerWith(plugins.registrarForPlugin("protected_storage"));
    ScreenInfoPlugin::registerWith(plugins.registrarForPlugin("screen_info"));
    UrlLauncherPlugin::registerWith(plugins.registrarForPlugin("url_launcher"));
    WebViewPlugin::registerWith(plugins.registrarForPlugin("web_view"));
    WindowManagerPlugin::registerWith(plugins.registrarForPlugin("window_manager"));
}
