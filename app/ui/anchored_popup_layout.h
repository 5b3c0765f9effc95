#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace brindle {

// Where a popover card goes beside the button that opened it: as wide as it may be
// within the screen's margins, below the button unless it only fits above, and kept
// inside the padded screen.
struct AnchoredPopupLayout {
    static constexpr qreal kScreenMargin = 12;
    static constexpr qreal kAnchorGap = 10;

    // The button, in the overlay's coordinates.
    QRectF anchor;
    qreal maxWidth = 0;
    QMarginsF screenPadding;
    // What covers the bottom of the screen (an on-screen keyboard and the like).
    qreal bottomInset = 0;

    struct CardConstraints {
        qreal width = 0;
        qreal maxHeight = 0;
        bool operator==(const CardConstraints&) const = default;
    };

    CardConstraints cardConstraints(const QSizeF& screen) const;
    QPointF cardPosition(const QSizeF& screen, const QSizeF& card) const;
    // A value that is not a number never equals itself, so it always asks again.
    bool needsRelayout(const AnchoredPopupLayout& previous) const;

private:
    qreal bottomLimit(const QSizeF& screen) const;
    qreal spaceAbove(const QSizeF& screen) const;
    qreal spaceBelow(const QSizeF& screen) const;
};

} // namespace brindle
