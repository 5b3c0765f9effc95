/*
 * Applies requested outer bounds to a window and repeats that when its frame appears. setBounds
 * stores the request and applies it at once; while the frame margins are zero the request stays
 * pending, and the event filter applies it again when they change. A known frame, or leaving the
 * normal window state, drops the request.
 */
#include "window_frame_bounds.h"

#include <QEvent>
#include <QWidget>

namespace brindle::platform {

WindowFrameBounds& WindowFrameBounds::of(QWidget* window) {
    // The helper is a direct child of its window, so this search finds an earlier one and Qt
    // deletes it with the window.
    if (auto* held = window->findChild<WindowFrameBounds*>(QString(), Qt::FindDirectChildrenOnly))
        return *held;
    return *new WindowFrameBounds(window);
}

WindowFrameBounds::WindowFrameBounds(QWidget* window)
    : QObject(window)
    , m_window(window) {
    window->installEventFilter(this);
}

QRect WindowFrameBounds::bounds() const {
    return m_window->frameGeometry();
}

void WindowFrameBounds::setBounds(std::optional<QPoint> position, std::optional<QSize> size) {
    if (position)
        m_position = position;
    if (size)
        m_size = size;
    apply();
}

QMargins WindowFrameBounds::frame() const {
    const QRect outer = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void WindowFrameBounds::apply() {
    const QMargins margins = frame();
    // Recorded before resizing and moving, as both can send events back into eventFilter, which
    // would otherwise see a changed frame and call apply again.
    m_appliedFrame = margins;
    if (m_size) {
        // resize takes the content size. Asked for 800 by 600 with margins 1, 30, 1, 1, the
        // content becomes 798 by 569.
        m_window->resize(m_size->width() - margins.left() - margins.right(),
                         m_size->height() - margins.top() - margins.bottom());
    }
    // A window's position is its frame's.
    if (m_position)
        m_window->move(*m_position);
    if (!margins.isNull()) {
        // The frame is known: later moves and resizes are the user's.
        m_position.reset();
        m_size.reset();
    }
}

bool WindowFrameBounds::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && (m_position || m_size)) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window->windowState() == Qt::WindowNoState && frame() != m_appliedFrame)
                apply();
            break;
        case QEvent::WindowStateChange:
            // Maximised, minimised or full screen: the user's choice stands.
            if (m_window->windowState() != Qt::WindowNoState) {
                m_position.reset();
                m_size.reset();
            }
            break;
        default:
            break;
        }
    }
    // The event is only observed, so the window still handles it.
    return false;
}

} // namespace brindle::platform
