#pragma once

#include <optional>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace brindle {

// Where the drawer's cards sit in the grid area: columns by width, each card 1.15 times
// as wide as its preview is high plus its text lines. Only the cards from `firstLaidOut`
// up to `endLaidOut` count as laid out, as the grid builds only those in view.
class FileGridGeometry {
public:
    static constexpr qreal kRowGap = 20;
    static constexpr qreal kColumnGap = 12;
    static constexpr qreal kTextHeight = 44;

    FileGridGeometry(qreal areaWidth, int count);
    FileGridGeometry(qreal areaWidth, int count, int firstLaidOut, int endLaidOut);

    static int columnsFor(qreal areaWidth);

    int columns() const { return m_columns; }
    int count() const { return m_count; }
    QSizeF tileSize() const { return m_tileSize; }
    qreal contentHeight() const;
    // Positions of the cards that a band from `top` to `bottom` touches: [first, end).
    std::pair<int, int> indexesIn(qreal top, qreal bottom) const;

    // The card's rectangle in the grid area, when it is laid out.
    std::optional<QRectF> tileRect(int index) const;
    // The first card whose rectangle, widened by 5 on every side, holds the point.
    std::optional<int> tileIndexAt(const QPointF& point) const;
    // The rectangle around the laid-out cards.
    std::optional<QRectF> tilesBounds() const;
    // From 8 above to 64 below the laid-out cards, at any horizontal position.
    bool isInTilesBand(const QPointF& point) const;

private:
    QRectF rectOf(int index) const;

    int m_columns;
    int m_count;
    int m_firstLaidOut;
    int m_endLaidOut;
    QSizeF m_tileSize;
};

} // namespace brindle
