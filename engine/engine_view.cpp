#include "engine_view.h"

#include <QLayout>
#include <QVBoxLayout>

namespace brindle::engine {

EngineView::EngineView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("engine-view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
}

EngineView::~EngineView() {
    clearContent();
}

void EngineView::setContent(std::unique_ptr<QWidget> content) {
    clearContent();
    m_content = content.release();
    layout()->addWidget(m_content);
    setFocusProxy(m_content);
    scheduleFrame();
}

void EngineView::clearContent() {
    if (!m_content)
        return;
    setFocusProxy(nullptr);
    delete m_content;
}

void EngineView::setNextFrameCallback(std::function<void()> callback) {
    m_nextFrame = std::move(callback);
}

void EngineView::scheduleFrame() {
    if (!m_content || m_frameScheduled)
        return;
    m_frameScheduled = true;
    QMetaObject::invokeMethod(this, &EngineView::produceFrame, Qt::QueuedConnection);
}

void EngineView::produceFrame() {
    m_frameScheduled = false;
    if (!m_content)
        return;
    m_content->ensurePolished();
    layout()->activate();
    update();
    if (auto callback = std::exchange(m_nextFrame, {}))
        callback();
}

} // namespace brindle::engine
