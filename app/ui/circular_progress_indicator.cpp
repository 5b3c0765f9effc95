/*
 * Paints a three-quarter ring whose start angle is driven by an endlessly looping animation. Each
 * animation step stores the new angle and asks for a repaint, and the show and hide events start
 * and stop the animation, so a hidden ring schedules no repaints.
 */
#include "ui/circular_progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ui/app_theme.h"

namespace brindle {

CircularProgressIndicator::CircularProgressIndicator(QWidget* parent, int diameter, qreal stroke)
    : QWidget(parent)
    , m_spin(new QVariantAnimation(this))
    , m_diameter(diameter)
    , m_stroke(stroke) {
    setFixedSize(sizeHint());
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1200);
    // A loop count of -1 repeats without end, so the animation has to be stopped explicitly.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_stroke;
    // The pen is centred on the arc's path, so without an inset half the stroke would be cut off
    // at the widget's edge.
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QPen pen(AppTheme::accent(), stroke, Qt::SolidLine, Qt::RoundCap);
    // The angle is negated below to turn clockwise: at 90 the arc starts at -1440 sixteenths,
    // which is six o'clock.
    painter.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, anticlockwise.
    painter.drawArc(ring, int(-m_angle * 16), 270 * 16);
}

void CircularProgressIndicator::showEvent(QShowEvent*) {
    m_spin->start();
}

void CircularProgressIndicator::hideEvent(QHideEvent*) {
    m_spin->stop();
}

} // namespace brindle
