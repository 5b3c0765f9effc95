/*
 * Turns an area width and a card count into columns, card size and positions, with nothing stored
 * per card. Columns come from the width first, the card size from the columns, and every rectangle
 * or row is then computed from the row pitch. contentHeight() and indexesIn() work on the full
 * count, while lookups by index or point see just the laid-out range. A caller therefore needs
 * indexesIn() to choose that range before it can build a geometry restricted to it.
 */
#include "files/file_grid_geometry.h"

#include <algorithm>
#include <cmath>

namespace brindle {

FileGridGeometry::FileGridGeometry(qreal areaWidth, int count)
    : FileGridGeometry(areaWidth, count, 0, count) {}

// The initialisers depend on member order: the range is clamped against m_count, and its end
// against its clamped start, so an inverted range becomes empty.
FileGridGeometry::FileGridGeometry(qreal areaWidth, int count, int firstLaidOut, int endLaidOut)
    : m_columns(columnsFor(areaWidth))
    , m_count(std::max(0, count))
    , m_firstLaidOut(std::clamp(firstLaidOut, 0, m_count))
    , m_endLaidOut(std::clamp(endLaidOut, m_firstLaidOut, m_count)) {
    // At 640 wide there are 4 columns: (640 - 3 * 12) / 4 = 151 per card, and 151 / 1.15 + 44
    // gives about 175.3 in height.
    const qreal width = std::max<qreal>(0, (areaWidth - (m_columns - 1) * kColumnGap) / m_columns);
    m_tileSize = QSizeF(width, width / 1.15 + kTextHeight);
}

int FileGridGeometry::columnsFor(qreal areaWidth) {
    if (areaWidth >= 1280)
        return 10;
    if (areaWidth >= 1024)
        return 8;
    if (areaWidth >= 640)
        return 4;
    return 2;
}

qreal FileGridGeometry::contentHeight() const {
    // Rounds up so a partly filled last row counts: 9 cards in 4 columns make (9 + 3) / 4 = 3 rows
    // with 2 gaps.
    const int rows = (m_count + m_columns - 1) / m_columns;
    return rows == 0 ? 0 : rows * m_tileSize.height() + (rows - 1) * kRowGap;
}

std::pair<int, int> FileGridGeometry::indexesIn(qreal top, qreal bottom) const {
    const qreal pitch = m_tileSize.height() + kRowGap;
    if (m_count == 0 || pitch <= 0 || bottom < top)
        return {0, 0};
    // A row owns the gap below it. With a pitch of 195.3 and 4 columns, a band from 200 to 400
    // touches rows 1 and 2, giving [4, 12).
    const int firstRow = std::max(0, static_cast<int>(std::floor(top / pitch)));
    const int lastRow = std::max(firstRow, static_cast<int>(std::floor(bottom / pitch)));
    const int first = std::min(m_count, firstRow * m_columns);
    const int end = std::min(m_count, (lastRow + 1) * m_columns);
    return {first, end};
}

QRectF FileGridGeometry::rectOf(int index) const {
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRectF(
        QPointF(column * (m_tileSize.width() + kColumnGap), row * (m_tileSize.height() + kRowGap)),
        m_tileSize);
}

std::optional<QRectF> FileGridGeometry::tileRect(int index) const {
    if (index < m_firstLaidOut || index >= m_endLaidOut)
        return std::nullopt;
    return rectOf(index);
}

std::optional<int> FileGridGeometry::tileIndexAt(const QPointF& point) const {
    for (int index = m_firstLaidOut; index < m_endLaidOut; ++index) {
        // Widening by 5 stays under half of either gap, so neighbouring areas never overlap and no
        // point belongs to two cards.
        const QRectF area = rectOf(index).adjusted(-5, -5, 5, 5);
        if (point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top() &&
            point.y() < area.bottom())
            return index;
    }
    return std::nullopt;
}

std::optional<QRectF> FileGridGeometry::tilesBounds() const {
    if (m_firstLaidOut >= m_endLaidOut)
        return std::nullopt;
    QRectF bounds = rectOf(m_firstLaidOut);
    // Every card is united because the range may start or end in the middle of a row.
    for (int index = m_firstLaidOut + 1; index < m_endLaidOut; ++index)
        bounds |= rectOf(index);
    return bounds;
}

bool FileGridGeometry::isInTilesBand(const QPointF& point) const {
    const auto bounds = tilesBounds();
    return bounds && point.y() >= bounds->top() - 8 && point.y() <= bounds->bottom() + 64;
}

} // namespace brindle
