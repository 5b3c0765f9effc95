#pragma once

#include <optional>

#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

#include "files/file_grid_geometry.h"

namespace brindle {

// The drawer's selection of file ids and the pointer gestures that change it: click,
// Shift-click for a range, a drag from card to card, and a rectangle over the grid.
// Fed positions in the grid area, the Shift state and the loaded ids in list order.
class FileSelection {
public:
    const QSet<QString>& selected() const { return m_selected; }
    bool isSelected(const QString& id) const { return m_selected.contains(id); }
    std::optional<int> anchor() const { return m_anchor; }
    // The rectangle being dragged, in the grid area.
    std::optional<QRectF> rectangle() const { return m_rectangle; }

    // A click on the card at `position`; a Shift held at the press still counts.
    void selectTile(int position, bool shiftHeld, const QStringList& ids);
    // Returns whether the press was taken (a primary press on a card or within the band).
    bool beginPointer(const QPointF& point, bool primary, bool shiftHeld,
                      const FileGridGeometry& grid);
    // Returns whether the selection or the rectangle changed.
    bool updateDrag(const QPointF& point, bool primaryHeld, const FileGridGeometry& grid,
                    const QStringList& ids);
    void endPointer();

    // Keeps only the ids still loaded; the anchor stays.
    void keepOnly(const QStringList& ids);
    void clear();

    static QStringList idsInRange(int a, int b, const QStringList& ids);

private:
    QSet<QString> m_selected;
    std::optional<int> m_anchor;
    std::optional<QPointF> m_pressPoint;
    std::optional<int> m_pressCard;
    bool m_shiftAtPress = false;
    bool m_moved = false;
    std::optional<QRectF> m_rectangle;
};

} // namespace brindle
