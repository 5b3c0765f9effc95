#pragma once

#include <memory>

#include "engine/engine_project.h"
#include "host_window.h"

namespace brindle::engine {
class EngineViewController;
}

// The main window: hosts the engine's view, registers the plugins and shows itself at
// the engine's first frame. A start that the app reports as failed closes it.
class MainWindow : public HostWindow {
    Q_OBJECT

public:
    MainWindow(HostPlatform& platform, brindle::engine::EngineProject project);
    ~MainWindow() override;

    bool startFailed() const { return m_startFailed; }

protected:
    bool onCreate() override;
    void onDestroy() override;

private:
    void onStartFailed();

    brindle::engine::EngineProject m_project;
    std::unique_ptr<brindle::engine::EngineViewController> m_controller;
    bool m_startFailed = false;
};
