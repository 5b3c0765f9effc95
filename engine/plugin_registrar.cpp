#include "plugin_registrar.h"

namespace brindle::engine {

PluginRegistrar::PluginRegistrar(std::string name, Messenger* messenger, QWidget* view)
    : m_name(std::move(name))
    , m_messenger(messenger)
    , m_view(view) {}

PluginRegistrar::~PluginRegistrar() {
    // Later plugins may lean on earlier ones, so they go first.
    while (!m_plugins.empty())
        m_plugins.pop_back();
}

QWidget* PluginRegistrar::window() const {
    return m_view ? m_view->window() : nullptr;
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin) {
    m_plugins.push_back(std::move(plugin));
}

} // namespace brindle::engine
