#pragma once

#include <optional>

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace brindle::platform {

// Places and sizes a top-level window by its frame, the title bar and borders
// included, as the window manager's callers mean its bounds. A window that was never
// shown has no frame yet (a window manager adds it when the window maps), so bounds
// set before then are applied again once the frame is known.
class WindowFrameBounds : public QObject {
    Q_OBJECT

public:
    // The one of `window`, made at first use; it lives as long as the window.
    static WindowFrameBounds& of(QWidget* window);

    QRect bounds() const;
    // What is not given stays as it is.
    void setBounds(std::optional<QPoint> position, std::optional<QSize> size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowFrameBounds(QWidget* window);

    QMargins frame() const;
    void apply();

    QWidget* m_window;
    // The bounds asked for while the frame may still change.
    std::optional<QPoint> m_position;
    std::optional<QSize> m_size;
    QMargins m_appliedFrame;
};

} // namespace brindle::platform
