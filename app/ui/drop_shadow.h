#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace brindle {

// A soft shadow under a rounded shape, painted by the widget that casts it. `blur` is
// the distance over which it fades, as in a CSS box shadow.
struct DropShadow {
    QColor color;
    qreal blur = 0;
    QPointF offset;

    // A shadow for a surface raised `elevation` pixels above the page.
    static DropShadow forElevation(qreal elevation, const QColor& color);

    // How far the shadow reaches beyond the shape on each side; a widget that paints
    // its own shadow keeps these margins around its shape.
    QMargins margins() const;
    void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius) const;
};

} // namespace brindle
