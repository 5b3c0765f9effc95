#pragma once

#include <QEasingCurve>

namespace brindle {

// A cubic Bézier timing curve from (0, 0) to (1, 1) through two control points, as
// in CSS; (0.215, 0.61, 0.355, 1.0) is the ease-out of the app's entrances.
QEasingCurve cubicEasing(qreal x1, qreal y1, qreal x2, qreal y2);
QEasingCurve easeOutCubic();

} // namespace brindle
