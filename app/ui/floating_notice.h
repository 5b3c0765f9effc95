#pragma once

#include <chrono>

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "base/app_clock.h"
#include "ui/drop_shadow.h"

class QHBoxLayout;
class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace brindle {

// A short-lived card centred near the bottom of a host widget, over its other
// children: it rises into place as it fades in and hides itself when its time on the
// app clock runs out. The toast and the snack bar are its two kinds.
class FloatingNotice : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QColor fill;
        qreal cornerRadius = 0;
        DropShadow shadow;
        QMargins padding;
        int maxWidth = 0;
        // From the host's sides and from its bottom.
        int sideMargin = 0;
        int bottomMargin = 0;
        // How far below its place the card starts rising.
        int rise = 0;
        int entranceMs = 0;
    };

    FloatingNotice(QWidget* host, const Look& look);

    bool isShowing() const { return m_showing; }
    // The time left before it hides; zero while hidden.
    std::chrono::milliseconds timeLeft() const { return m_timer->remainingTime(); }
    // Hides at once, without the end-of-time action.
    void dismiss();
    // The card without the room kept for its shadow, in the host's coordinates.
    QRect cardGeometry() const { return geometry().marginsRemoved(m_look.shadow.margins()); }

protected:
    QHBoxLayout* contentLayout() const { return m_content; }
    // Shows the current content anew for `duration`, restarting its entrance.
    void present(std::chrono::milliseconds duration);
    // What the end of its time does; by default it hides.
    virtual void timeUp();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place();

    QPointer<QWidget> m_host;
    Look m_look;
    QHBoxLayout* m_content;
    AppTimer* m_timer;
    QVariantAnimation* m_entrance;
    QGraphicsOpacityEffect* m_opacity;
    qreal m_progress = 1;
    bool m_showing = false;
};

} // namespace brindle
