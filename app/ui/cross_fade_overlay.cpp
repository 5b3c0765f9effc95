/*
 * Lays two pixmaps over the parent and drives both their opacities from one progress value running
 * from 0 to 1. Starting stores the pixmaps and curves, covers the parent and runs the animation;
 * its natural end and an early stop both lead to the same cleanup, which drops the pixmaps and
 * hides the overlay.
 */
#include "ui/cross_fade_overlay.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ui/app_theme.h"

namespace brindle {

CrossFadeOverlay::CrossFadeOverlay(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("root-view-cross-fade-overlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setObjectName(QStringLiteral("root-view-cross-fade"));
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, &CrossFadeOverlay::finish);
    hide();
}

void CrossFadeOverlay::start(QPixmap outgoing, QPixmap incoming, int durationMs,
                             QEasingCurve incomingCurve, QEasingCurve outgoingCurve) {
    m_animation->stop();
    m_outgoing = std::move(outgoing);
    m_incoming = std::move(incoming);
    m_incomingCurve = std::move(incomingCurve);
    m_outgoingCurve = std::move(outgoingCurve);
    // Reset before showing, or the first paint would use the progress of 1 left by the last fade.
    m_progress = 0.0;
    // Needs a parent, and takes its size only here.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    m_animation->setDuration(durationMs);
    m_animation->start();
}

bool CrossFadeOverlay::isRunning() const {
    return m_animation->state() != QAbstractAnimation::Stopped;
}

void CrossFadeOverlay::stop() {
    // Stopping a running animation early does not emit its finished signal, so the cleanup is
    // called directly.
    m_animation->stop();
    finish();
}

void CrossFadeOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An opaque ground hides the live view while both pixmaps are partly transparent.
    painter.fillRect(rect(), AppTheme::pageBackground());
    painter.setOpacity(outgoingOpacity());
    painter.drawPixmap(0, 0, m_outgoing);
    painter.setOpacity(incomingOpacity());
    painter.drawPixmap(0, 0, m_incoming);
}

void CrossFadeOverlay::finish() {
    m_progress = 1.0;
    m_outgoing = {};
    m_incoming = {};
    hide();
}

} // namespace brindle
