#include "engine.h"

#include <QDebug>
#include <QWidget>

#include "app_entry_point.h"
#include "engine_view.h"

namespace brindle::engine {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineView* view, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_plugins(&m_messenger, view) {
    currentEngine = this;
}

Engine::~Engine() {
    if (currentEngine == this)
        currentEngine = nullptr;
    // The library stays loaded: objects of the app may outlive the engine until exit.
}

Engine* Engine::current() {
    return currentEngine;
}

bool Engine::run(const EngineProject& project) {
    m_appLibrary.setFileName(project.appLibraryPath());
    if (!m_appLibrary.load()) {
        qWarning().noquote() << "App library load failed: " << m_appLibrary.errorString();
        return false;
    }
    const std::string name =
        project.entryPoint.empty() ? std::string(kDefaultAppEntryPoint) : project.entryPoint;
    auto entry = reinterpret_cast<AppEntryPoint>(m_appLibrary.resolve(name.c_str()));
    if (!entry) {
        qWarning().noquote() << "App entry lookup failed: " << m_appLibrary.errorString();
        return false;
    }
    std::vector<const char*> argv;
    for (const auto& argument : project.entryArguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    return entry(static_cast<int>(project.entryArguments.size()), argv.data());
}

void Engine::runApp(std::unique_ptr<QWidget> root) {
    if (m_view)
        m_view->setContent(std::move(root));
}

void Engine::reportStartFailure(const QString& reason) {
    m_startFailed = true;
    Q_EMIT startFailed(reason);
}

} // namespace brindle::engine
