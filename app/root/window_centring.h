#pragma once

#include <vector>

#include <QPointF>
#include <QSizeF>

#include "root/display_info.h"

namespace brindle {

// Where a window of `window` size goes to be centred: within the visible area of the
// display under the pointer, else of the primary display. A display counts as under
// the pointer when the rectangle at the origin of its visible area with its full size
// holds it; a display whose visible area is unknown uses its full area from 0, 0. A
// window larger than the area gets a negative offset, used as it is.
QPointF centredWindowOrigin(QSizeF window, QPointF pointer,
                            const std::vector<DisplayGeometry>& displays,
                            const DisplayGeometry& primary);

} // namespace brindle
