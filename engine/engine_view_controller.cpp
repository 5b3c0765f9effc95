#include "engine_view_controller.h"

#include "engine.h"
#include "engine_view.h"

namespace brindle::engine {

EngineViewController::EngineViewController(int width, int height, const EngineProject& project)
    : m_view(new EngineView) {
    m_view->resize(width, height);
    m_engine = std::make_unique<Engine>(m_view);
    if (!m_engine->run(project))
        m_engine.reset();
}

EngineViewController::~EngineViewController() {
    if (m_view)
        m_view->clearContent();
    m_engine.reset();
    delete m_view;
}

void EngineViewController::forceRedraw() {
    if (m_view)
        m_view->scheduleFrame();
}

} // namespace brindle::engine
