#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "plugin.h"

namespace brindle::engine {

class Messenger;

// What one plugin gets at registration: the messenger for its channels and the
// engine's view, whose top-level window is the main window.
class PluginRegistrar {
public:
    PluginRegistrar(std::string name, Messenger* messenger, QWidget* view);
    ~PluginRegistrar();

    const std::string& name() const { return m_name; }
    Messenger* messenger() const { return m_messenger; }
    QWidget* view() const { return m_view; }
    // The main window, or none once it is gone.
    QWidget* window() const;

    void addPlugin(std::unique_ptr<Plugin> plugin);

private:
    std::string m_name;
    Messenger* m_messenger;
    QPointer<QWidget> m_view;
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

} // namespace brindle::engine
