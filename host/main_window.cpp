#include "main_window.h"

#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/engine_view_controller.h"
#include "plugin_registrant.h"

using brindle::engine::EngineViewController;

MainWindow::MainWindow(HostPlatform& platform, brindle::engine::EngineProject project)
    : HostWindow(platform)
    , m_project(std::move(project)) {}

MainWindow::~MainWindow() {
    m_controller.reset();
}

bool MainWindow::onCreate() {
    if (!HostWindow::onCreate())
        return false;
    m_controller = std::make_unique<EngineViewController>(width(), height(), m_project);
    auto* engine = m_controller->engine();
    if (!engine || engine->hasStartFailed())
        return false;
    connect(engine, &brindle::engine::Engine::startFailed, this, &MainWindow::onStartFailed);
    registerPlugins(*engine);
    // The popup channel and its popup manager join here, between the plugins and the
    // view, once the program draws popups.
    embedContent(m_controller->view());
    m_controller->view()->setNextFrameCallback([this] { show(); });
    m_controller->forceRedraw();
    return true;
}

void MainWindow::onDestroy() {
    m_controller.reset();
}

void MainWindow::onStartFailed() {
    m_startFailed = true;
    close();
}
