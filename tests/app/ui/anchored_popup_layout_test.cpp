/*
 * Checks the geometry of a popup card without any widgets: `cardConstraints` gives the width and
 * greatest height for a screen, and `cardPosition` then places a card of a given size. A table of
 * cases covers both sides of the button and the screen's edges, padding and inset. A second test
 * covers when a changed layout must be computed again.
 */
#include <limits>

#include <gtest/gtest.h>

#include "ui/anchored_popup_layout.h"

using namespace brindle;

namespace {

QRectF anchorAt(qreal left, qreal top, qreal right, qreal bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// `layout` lists the anchor, the widest card, the screen padding and the bottom inset.
// `constraints` holds the expected width and greatest height, and `position` the card's top left
// corner.
struct PlacementCase {
    const char* name;
    QSizeF screen;
    AnchoredPopupLayout layout;
    qreal cardHeight;
    AnchoredPopupLayout::CardConstraints constraints;
    QPointF position;
};

} // namespace

TEST(AnchoredPopupLayout, PlacesTheCardBesideItsButtonWithinTheScreen) {
    const QSizeF screen(1000, 800);
    // The numbers come from a gap of 10 to the button and a margin of 12 to the screen. In the
    // first case the top is 70 + 10 = 80 and the height 800 - 12 - 80 = 708. In the tie both sides
    // have 368, and a card of 500 moves up to 800 - 12 - 500 = 288.
    const PlacementCase cases[] = {
        {"below, at the button's left",
         screen,
         {anchorAt(100, 40, 140, 70), 280, {}, 0},
         120,
         {280, 708},
         {100, 80}},
        // The card's right edge stays 12 from the screen's edge.
        {"right-edge clamp",
         screen,
         {anchorAt(900, 40, 940, 70), 280, {}, 0},
         120,
         {280, 708},
         {708, 80}},
        {"wider than the screen",
         QSizeF(200, 800),
         {anchorAt(50, 40, 90, 70), 280, {}, 0},
         120,
         {176, 708},
         {12, 80}},
        // More room above: the card's bottom is 10 above the button.
        {"opens above",
         screen,
         {anchorAt(100, 700, 140, 730), 280, {}, 0},
         200,
         {280, 678},
         {100, 490}},
        // Equal room above and below: below, pushed up to fit.
        {"tie opens below",
         screen,
         {anchorAt(100, 390, 140, 410), 280, {}, 0},
         500,
         {280, 368},
         {100, 288}},
        {"fits below near the bottom",
         screen,
         {anchorAt(100, 700, 140, 730), 280, {}, 0},
         40,
         {280, 678},
         {100, 740}},
        // The larger of the bottom padding and the inset bounds the bottom.
        {"padding and bottom inset",
         screen,
         {anchorAt(100, 600, 140, 630), 280, QMarginsF(20, 30, 40, 10), 100},
         100,
         {280, 548},
         {100, 490}},
        {"bottom padding over a smaller inset",
         screen,
         {anchorAt(100, 600, 140, 630), 280, QMarginsF(0, 0, 0, 100), 10},
         100,
         {280, 578},
         {100, 490}},
        {"left padding",
         screen,
         {anchorAt(0, 40, 40, 70), 280, QMarginsF(20, 0, 0, 0), 0},
         100,
         {280, 708},
         {32, 80}},
    };
    for (const PlacementCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto constraints = test.layout.cardConstraints(test.screen);
        EXPECT_EQ(constraints, test.constraints);
        // The width comes from the constraints just computed, but the height is the case's own and
        // may exceed the greatest height, as in the tie.
        EXPECT_EQ(test.layout.cardPosition(test.screen, QSizeF(constraints.width, test.cardHeight)),
                  test.position);
    }
}

TEST(AnchoredPopupLayout, RelayoutWhenAnInputChangesOrIsNotANumber) {
    const AnchoredPopupLayout base{anchorAt(100, 40, 140, 70), 280, {}, 0};
    // Equal inputs need no new layout; each copy below changes a single input.
    EXPECT_FALSE(base.needsRelayout(base));
    AnchoredPopupLayout moved = base;
    moved.anchor.translate(1, 0);
    EXPECT_TRUE(moved.needsRelayout(base));
    AnchoredPopupLayout padded = base;
    padded.screenPadding.setTop(8);
    EXPECT_TRUE(padded.needsRelayout(base));
    AnchoredPopupLayout inset = base;
    inset.bottomInset = 30;
    EXPECT_TRUE(inset.needsRelayout(base));
    AnchoredPopupLayout notANumber = base;
    notANumber.maxWidth = std::numeric_limits<qreal>::quiet_NaN();
    // NaN is unequal even to itself, so a layout holding one asks for a relayout when compared
    // with itself.
    EXPECT_TRUE(notANumber.needsRelayout(notANumber));
    notANumber = base;
    notANumber.bottomInset = std::numeric_limits<qreal>::quiet_NaN();
    EXPECT_TRUE(notANumber.needsRelayout(notANumber));
}
