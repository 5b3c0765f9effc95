#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

namespace brindle::engine {

// The surface the app draws into: it holds the app's root view, filling it. A frame
// is produced on the event loop after the content has changed and been laid out;
// only then is there anything to show.
class EngineView : public QWidget {
    Q_OBJECT

public:
    explicit EngineView(QWidget* parent = nullptr);
    ~EngineView() override;

    void setContent(std::unique_ptr<QWidget> content);
    QWidget* content() const { return m_content; }
    // Deletes the content now, while the engine's services still exist.
    void clearContent();

    // Called once, at the next frame.
    void setNextFrameCallback(std::function<void()> callback);
    // Asks for a frame now; without content there is none to produce.
    void scheduleFrame();

private:
    void produceFrame();

    QPointer<QWidget> m_content;
    std::function<void()> m_nextFrame;
    bool m_frameScheduled = false;
};

} // namespace brindle::engine
