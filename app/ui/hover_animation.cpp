/*
 * Turns the enter, leave and hide events of a target widget into a progress eased between 0 and 1.
 * The event filter calls animateTo(), whose property animation writes back through setProgress(),
 * and each write repaints the target and emits the signal. The target is also the parent, so this
 * object is destroyed along with it.
 */
#include "ui/hover_animation.h"

#include <cmath>

#include <QEvent>
#include <QPropertyAnimation>
#include <QWidget>

namespace brindle {

HoverAnimation::HoverAnimation(QWidget* target, int durationMs, const QEasingCurve& curve)
    : QObject(target)
    , m_target(target)
    , m_animation(new QPropertyAnimation(this, "progress", this)) {
    m_durationMs = durationMs;
    m_animation->setEasingCurve(curve);
    target->setAttribute(Qt::WA_Hover);
    target->installEventFilter(this);
}

bool HoverAnimation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_target) {
        if (event->type() == QEvent::Enter)
            animateTo(true);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            animateTo(false);
    }
    return QObject::eventFilter(watched, event);
}

void HoverAnimation::setProgress(qreal progress) {
    m_progress = progress;
    m_target->update();
    Q_EMIT progressChanged(progress);
}

void HoverAnimation::animateTo(bool hovered) {
    // A Hide that follows a Leave asks for the same state again and must not restart the
    // animation.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(hovered ? 1.0 : 0.0);
    // A reversal part-way takes only the part of the time it has to cover.
    const qreal distance = std::abs((hovered ? 1.0 : 0.0) - m_progress);
    // Leaving at progress 0.4 with a full time of 150 ms takes 60 ms.
    m_animation->setDuration(static_cast<int>(std::round(distance * m_durationMs)));
    m_animation->start();
}

} // namespace brindle
