#pragma once

#include <memory>

#include <QLibrary>
#include <QObject>
#include <QPointer>

#include "engine_project.h"
#include "engine_view.h"
#include "messenger.h"
#include "plugin_registry.h"

class QWidget;

namespace brindle::engine {

// The UI engine: loads the app library and runs its entry, carries the messenger
// and the plugins, and puts the app's root view into its view. The program and the
// app library share this one instance through the engine library.
class Engine : public QObject {
    Q_OBJECT

public:
    explicit Engine(EngineView* view, QObject* parent = nullptr);
    ~Engine() override;

    // The engine of the process, or none.
    static Engine* current();

    Messenger* messenger() { return &m_messenger; }
    PluginRegistry& plugins() { return m_plugins; }
    EngineView* view() const { return m_view; }

    // Loads the app library and calls its entry; false when either fails.
    bool run(const EngineProject& project);

    // Called by the app: its root view, shown from the next frame on.
    void runApp(std::unique_ptr<QWidget> root);
    // Called by the app when its start failed and no root view will come.
    void reportStartFailure(const QString& reason);
    bool hasStartFailed() const { return m_startFailed; }

Q_SIGNALS:
    void startFailed(const QString& reason);

private:
    Messenger m_messenger;
    QPointer<EngineView> m_view;
    PluginRegistry m_plugins;
    QLibrary m_appLibrary;
    bool m_startFailed = false;
};

} // namespace brindle::engine
