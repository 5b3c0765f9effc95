#include "root/window_centring.h"

namespace brindle {

namespace {

QPointF origin(const DisplayGeometry& display) {
    return display.visiblePosition.value_or(QPointF());
}

bool holds(const DisplayGeometry& display, QPointF pointer) {
    const QPointF topLeft = origin(display);
    return pointer.x() >= topLeft.x() && pointer.x() < topLeft.x() + display.size.width() &&
           pointer.y() >= topLeft.y() && pointer.y() < topLeft.y() + display.size.height();
}

} // namespace

QPointF centredWindowOrigin(QSizeF window, QPointF pointer,
                            const std::vector<DisplayGeometry>& displays,
                            const DisplayGeometry& primary) {
    const DisplayGeometry* chosen = &primary;
    for (const DisplayGeometry& display : displays) {
        if (holds(display, pointer)) {
            chosen = &display;
            break;
        }
    }
    const bool visibleKnown = chosen->visiblePosition && chosen->visibleSize;
    const QPointF areaOrigin = visibleKnown ? *chosen->visiblePosition : QPointF();
    const QSizeF areaSize = visibleKnown ? *chosen->visibleSize : chosen->size;
    return {areaOrigin.x() + (areaSize.width() - window.width()) / 2,
            areaOrigin.y() + (areaSize.height() - window.height()) / 2};
}

} // namespace brindle
