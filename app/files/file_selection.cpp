/*
 * Holds the selected ids together with an anchor position and the state of one pointer gesture. A
 * gesture runs from beginPointer() through updateDrag() to endPointer(); a press on a card then
 * drags a range, and a press elsewhere in the band drags a rectangle. A plain click changes
 * nothing in those three and is applied by selectTile(), which must come after the press to use
 * its remembered Shift state. Ids survive list changes, but the anchor is a position and is
 * clamped when a range is built.
 */
#include "files/file_selection.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

constexpr qreal kDragThreshold = 5;

QSet<QString> setOf(const QStringList& ids) {
    return QSet<QString>(ids.cbegin(), ids.cend());
}

// Overlap with some area in common: a shared edge is not enough.
bool overlaps(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

} // namespace

// Accepts the ends in either order and clamps both: 5 and 2 over 4 ids become 2 to 3, so two ids.
QStringList FileSelection::idsInRange(int a, int b, const QStringList& ids) {
    if (ids.isEmpty())
        return {};
    const int last = static_cast<int>(ids.size()) - 1;
    const int from = std::clamp(std::min(a, b), 0, last);
    const int to = std::clamp(std::max(a, b), 0, last);
    return ids.mid(from, to - from + 1);
}

void FileSelection::selectTile(int position, bool shiftHeld, const QStringList& ids) {
    if (position < 0 || position >= ids.size())
        return;
    const bool shift = m_shiftAtPress || shiftHeld;
    // Shift without an anchor falls back to toggling the one card.
    if (!shift || !m_anchor) {
        const QString& id = ids[position];
        if (!m_selected.remove(id))
            m_selected.insert(id);
    } else {
        m_selected = setOf(idsInRange(*m_anchor, position, ids));
    }
    // The anchor also moves after a range: from anchor 2, Shift-clicking 5 selects 2 to 5, and
    // Shift-clicking 7 next selects 5 to 7.
    m_anchor = position;
    m_shiftAtPress = false;
}

bool FileSelection::beginPointer(const QPointF& point, bool primary, bool shiftHeld,
                                 const FileGridGeometry& grid) {
    if (!primary)
        return false;
    const auto card = grid.tileIndexAt(point);
    if (!card && !grid.isInTilesBand(point))
        return false;
    m_pressPoint = point;
    m_pressCard = card;
    m_shiftAtPress = shiftHeld;
    m_moved = false;
    m_rectangle.reset();
    return true;
}

bool FileSelection::updateDrag(const QPointF& point, bool primaryHeld, const FileGridGeometry& grid,
                               const QStringList& ids) {
    if (!m_pressPoint || !primaryHeld)
        return false;
    const QPointF offset = point - *m_pressPoint;
    // Distance is measured from the press point, so small jitter stays a click.
    if (std::hypot(offset.x(), offset.y()) < kDragThreshold)
        return false;
    m_moved = true;
    if (m_pressCard) {
        const auto card = grid.tileIndexAt(point);
        // Over a gap the last range is kept.
        if (!card)
            return false;
        m_selected = setOf(idsInRange(*m_pressCard, *card, ids));
        m_anchor = *card;
        return true;
    }
    // A drag up or left gives negative sizes, which normalized() turns round for the overlap test.
    const QRectF rectangle = QRectF(*m_pressPoint, point).normalized();
    QSet<QString> inside;
    std::optional<int> last;
    for (int index = 0; index < ids.size(); ++index) {
        const auto tile = grid.tileRect(index);
        // Cards that are not laid out have no rectangle and so cannot be picked.
        if (tile && overlaps(*tile, rectangle)) {
            inside.insert(ids[index]);
            last = index;
        }
    }
    m_selected = inside;
    if (last)
        m_anchor = last;
    m_rectangle = rectangle;
    return true;
}

void FileSelection::endPointer() {
    if (!m_pressPoint)
        return;
    const bool click = m_pressCard && !m_moved;
    // After an unmoved press on a card the Shift state is left for selectTile() to consume; any
    // other ending drops it.
    if (!click)
        m_shiftAtPress = false;
    m_pressPoint.reset();
    m_pressCard.reset();
    m_rectangle.reset();
    m_moved = false;
}

void FileSelection::keepOnly(const QStringList& ids) {
    m_selected &= setOf(ids);
}

void FileSelection::clear() {
    m_selected.clear();
}

} // namespace brindle
