/*
 * Builds easing curves as a single Bézier segment, whose fixed end at (1, 1) makes the animation
 * finish exactly on its end value.
 */
#include "ui/cubic_easing.h"

#include <QPointF>

namespace brindle {

QEasingCurve cubicEasing(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve easeOutCubic() {
    return cubicEasing(0.215, 0.61, 0.355, 1.0);
}

} // namespace brindle
