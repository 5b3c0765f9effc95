#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin_registrar.h"

class QWidget;

namespace brindle::engine {

class Messenger;

// The engine's plugins, each with its own registrar, kept in registration order.
class PluginRegistry {
public:
    PluginRegistry(Messenger* messenger, QWidget* view);
    ~PluginRegistry();

    PluginRegistrar* registrarForPlugin(const std::string& name);
    std::vector<std::string> pluginNames() const;

private:
    Messenger* m_messenger;
    QWidget* m_view;
    std::vector<std::unique_ptr<PluginRegistrar>> m_registrars;
};

} // namespace brindle::engine
