/*
 * Creates and owns the registrars, giving them all the same messenger and view.
 */
#include "plugin_registry.h"

namespace brindle::engine {

PluginRegistry::PluginRegistry(Messenger* messenger, QWidget* view)
    : m_messenger(messenger)
    , m_view(view) {}

PluginRegistry::~PluginRegistry() {
    // Newest first, the same order in which a registrar drops its plugins.
    while (!m_registrars.empty())
        m_registrars.pop_back();
}

PluginRegistrar* PluginRegistry::registrarForPlugin(const std::string& name) {
    // A repeated name gets another registrar. The returned pointer survives growth of the vector,
    // which moves only the owning pointers.
    m_registrars.push_back(std::make_unique<PluginRegistrar>(name, m_messenger, m_view));
    return m_registrars.back().get();
}

std::vector<std::string> PluginRegistry::pluginNames() const {
    std::vector<std::string> names;
    for (const auto& registrar : m_registrars)
        names.push_back(registrar->name());
    return names;
}

} // namespace brindle::engine
