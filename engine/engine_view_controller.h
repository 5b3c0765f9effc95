#pragma once

#include <memory>

#include <QPointer>

#include "engine_project.h"

class QWidget;

namespace brindle::engine {

class Engine;
class EngineView;

// Creates the engine and its view for the main window. When the app library cannot
// be loaded or refuses to start there is no engine.
class EngineViewController {
public:
    EngineViewController(int width, int height, const EngineProject& project);
    // The app's views go first, while the engine they talk to still exists.
    ~EngineViewController();

    Engine* engine() const { return m_engine.get(); }
    EngineView* view() const { return m_view; }
    // Produces a frame at once when there is content.
    void forceRedraw();

private:
    QPointer<EngineView> m_view;
    std::unique_ptr<Engine> m_engine;
};

} // namespace brindle::engine
