/*
 * Checks the layout arithmetic of the file grid and the selection that pointer input builds on it.
 * The geometry turns a width, a tile count and an optional laid-out range into card rectangles;
 * the selection takes points, uses the geometry to find what lies under them, and keeps a set of
 * ids plus an anchor index. A gesture runs beginPointer, updateDrag, endPointer, and a click adds
 * selectTile after that. Where the press lands decides the drag: on a card it selects a range,
 * beside the cards it draws a rectangle.
 */
#include <gtest/gtest.h>

#include "files/file_grid_geometry.h"
#include "files/file_selection.h"

using namespace brindle;

namespace {

QStringList idsOf(int count) {
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QStringLiteral("f%1").arg(i));
    return ids;
}

// A QSet has no fixed order, so the ids are sorted by the number after the first character; as
// text, f10 would come before f2.
QStringList sorted(const QSet<QString>& set) {
    QStringList list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.mid(1).toInt() < b.mid(1).toInt();
    });
    return list;
}

// Four columns of 150 wide cards: (648 - 3 * 12) / 4 = 153.
class FileSelectionTest : public ::testing::Test {
protected:
    // Dereferences without a check, so the index must be one the grid has laid out.
    QPointF centreOf(int index) const { return grid.tileRect(index)->center(); }
    // Shift goes in twice because the selection remembers it from the press. selectTile comes
    // last: it uses that memory, which endPointer leaves in place.
    void click(int index, bool shift = false) {
        selection.beginPointer(centreOf(index), true, shift, grid);
        selection.endPointer();
        selection.selectTile(index, shift, ids);
    }
    QStringList selected() const { return sorted(selection.selected()); }

    QStringList ids = idsOf(10);
    FileGridGeometry grid{648, 10};
    FileSelection selection;
};

} // namespace

TEST(FileGridGeometry, ColumnsAndCardsFollowTheWidth) {
    // The widths stand on both sides of 640, 1024 and 1280; the breakpoint itself belongs to the
    // wider layout.
    const std::pair<qreal, int> columns[] = {{0, 2},    {639, 2},  {640, 4},   {1023, 4},
                                             {1024, 8}, {1279, 8}, {1280, 10}, {2000, 10}};
    for (const auto& [width, count] : columns)
        EXPECT_EQ(FileGridGeometry::columnsFor(width), count) << width;

    const FileGridGeometry grid(648, 10);
    EXPECT_DOUBLE_EQ(grid.tileSize().width(), 153);
    EXPECT_DOUBLE_EQ(grid.tileSize().height(), 153 / 1.15 + 44);
    // Tile 5 is in row 1, column 1: x is 153 + 12 = 165, y is one card height plus the row gap of
    // 20.
    EXPECT_EQ(grid.tileRect(5)->topLeft(), QPointF(165, grid.tileSize().height() + 20));
    EXPECT_DOUBLE_EQ(grid.contentHeight(), 3 * grid.tileSize().height() + 2 * 20);
    EXPECT_EQ(grid.indexesIn(0, 10), std::make_pair(0, 4));
    // Row 1 starts at the card height + 20, so a view that starts 5 lower no longer touches row 0.
    // The end is cut to the 10 tiles.
    EXPECT_EQ(grid.indexesIn(grid.tileSize().height() + 25, 2000), std::make_pair(4, 10));
}

TEST(FileGridGeometry, HitsWidenCardsAndTheBandReachesBelowThem) {
    // Only the second row is laid out.
    const FileGridGeometry grid(648, 10, 4, 8);
    const QRectF card = *grid.tileRect(5);
    EXPECT_FALSE(grid.tileRect(0));
    // Subtracting the card's top moves the point from the centre of tile 5 to that of tile 1,
    // which has no rectangle here.
    EXPECT_FALSE(grid.tileIndexAt(grid.tileRect(5)->center() - QPointF(0, card.top())));
    EXPECT_EQ(grid.tileIndexAt(card.topLeft() - QPointF(5, 5)), 5) << "left and top included";
    EXPECT_EQ(grid.tileIndexAt(card.bottomRight() + QPointF(4.9, 4.9)), 5);
    EXPECT_FALSE(grid.tileIndexAt(card.bottomRight() + QPointF(5, 0)) == 5)
        << "right edge excluded";
    // Cards take hits up to 5 outside their edges. With a gap of 12, a point 7 past card 5 is 5
    // before card 6 and hits it.
    EXPECT_EQ(grid.tileIndexAt(card.topRight() + QPointF(7, 0)), 6) << "the gap splits between";

    const QRectF bounds = *grid.tilesBounds();
    EXPECT_TRUE(grid.isInTilesBand({5000, bounds.top() - 8}));
    EXPECT_FALSE(grid.isInTilesBand({10, bounds.top() - 8.5}));
    EXPECT_TRUE(grid.isInTilesBand({10, bounds.bottom() + 64}));
    EXPECT_FALSE(grid.isInTilesBand({10, bounds.bottom() + 64.5}));
    EXPECT_FALSE(FileGridGeometry(648, 10, 3, 3).isInTilesBand({0, 0})) << "none laid out";
}

TEST_F(FileSelectionTest, ClicksToggleAndShiftClicksMakeRangesFromTheAnchor) {
    click(2, true);
    EXPECT_EQ(selected(), QStringList{"f2"}) << "no anchor yet: a toggle";
    click(2);
    EXPECT_TRUE(selected().isEmpty());
    click(3);
    // A range replaces the selection and moves the anchor to the clicked card. The anchor ends at
    // 7 here, so the next Shift click on 1 gives f1 to f7, not f1 to f3.
    click(7, true);
    EXPECT_EQ(selected(), (QStringList{"f3", "f4", "f5", "f6", "f7"}));
    click(1, true);
    EXPECT_EQ(selected(), (QStringList{"f1", "f2", "f3", "f4", "f5", "f6", "f7"}));
    EXPECT_EQ(selection.anchor(), 1);

    // Shift held at the press and let go before the release still makes a range.
    selection.beginPointer(centreOf(4), true, true, grid);
    selection.endPointer();
    selection.selectTile(4, false, ids);
    EXPECT_EQ(selected(), (QStringList{"f1", "f2", "f3", "f4"}));
    click(9);
    EXPECT_EQ(selected(), (QStringList{"f1", "f2", "f3", "f4", "f9"})) << "Shift was cleared";

    // The ends may come in either order and are clamped to the list: 12 to 8 becomes 8 to 9.
    EXPECT_EQ(FileSelection::idsInRange(12, 8, ids), (QStringList{"f8", "f9"}));
    EXPECT_EQ(FileSelection::idsInRange(-3, 0, ids), QStringList{"f0"});

    // Keeping intersects: "new" was not selected, so it does not come in.
    selection.keepOnly({"f2", "f9", "new"});
    EXPECT_EQ(selected(), (QStringList{"f2", "f9"}));
    EXPECT_EQ(selection.anchor(), 9) << "reloads keep the anchor";
}

TEST_F(FileSelectionTest, DragsFromACardSelectTheRangeToTheCardUnderThePointer) {
    const QPointF start = centreOf(2);
    ASSERT_TRUE(selection.beginPointer(start, true, false, grid));
    // The distance is the straight line, sqrt(9 + 15.21) = 4.92; the sum of both offsets, 6.9,
    // would already pass 5.
    EXPECT_FALSE(selection.updateDrag(start + QPointF(3, 3.9), true, grid, ids)) << "under 5 px";
    EXPECT_TRUE(selection.selected().isEmpty());
    selection.updateDrag(centreOf(5), true, grid, ids);
    EXPECT_EQ(selected(), (QStringList{"f2", "f3", "f4", "f5"}));
    // Moving back drops f5, because the range is worked out afresh from the pressed card.
    selection.updateDrag(centreOf(4), true, grid, ids);
    EXPECT_EQ(selected(), (QStringList{"f2", "f3", "f4"}));
    EXPECT_EQ(selection.anchor(), 4);
    EXPECT_FALSE(selection.rectangle());
    EXPECT_FALSE(selection.updateDrag(centreOf(6), false, grid, ids)) << "button let go";
    selection.endPointer();
    EXPECT_FALSE(selection.updateDrag(centreOf(6), true, grid, ids)) << "no press";

    EXPECT_FALSE(selection.beginPointer(centreOf(1), false, false, grid)) << "secondary button";
}

TEST_F(FileSelectionTest, RectanglesSelectTheCardsTheyOverlap) {
    const QRectF first = *grid.tileRect(0);
    const QRectF second = *grid.tileRect(1);
    // From the gap between cards 0 and 1 to card 1's left edge: an edge is no overlap.
    const QPointF gap(first.right() + 6, first.top() + 10);
    // 6 from either card is beyond the 5 that hits allow, so this press starts a rectangle and not
    // a range.
    ASSERT_FALSE(grid.tileIndexAt(gap));
    ASSERT_TRUE(selection.beginPointer(gap, true, false, grid));
    selection.updateDrag({second.left(), first.top() + 30}, true, grid, ids);
    EXPECT_TRUE(selection.selected().isEmpty());
    ASSERT_TRUE(selection.rectangle());
    selection.endPointer();
    EXPECT_FALSE(selection.rectangle());

    // Far to the right of the last column, within the band, into the third row by 5.
    ASSERT_TRUE(selection.beginPointer({first.left() + 5000, first.top() + 10}, true, false, grid));
    // The far corner is 5 past the top of the second row and 1 inside card 1's right edge, so
    // column 0 stays out of both rows.
    selection.updateDrag({second.right() - 1, first.bottom() + 25}, true, grid, ids);
    EXPECT_EQ(selected(), (QStringList{"f1", "f2", "f3", "f5", "f6", "f7"}));
    // After a rectangle the anchor is the highest index covered, not card 5, which lies under the
    // pointer.
    EXPECT_EQ(selection.anchor(), 7);
    selection.endPointer();

    const QRectF bottom = *grid.tileRect(8);
    EXPECT_FALSE(selection.beginPointer({10, bottom.bottom() + 65}, true, false, grid))
        << "more than 64 below the lowest card";
    // Cards that are not laid out are not picked up by a rectangle.
    const FileGridGeometry partial(648, 10, 0, 4);
    FileSelection other;
    // 6 above the card misses the hit margin of 5 but is within the 8 the band allows, so a
    // rectangle starts here.
    ASSERT_TRUE(other.beginPointer({first.left() - 3, first.top() - 6}, true, false, partial));
    other.updateDrag({2000, 2000}, true, partial, ids);
    EXPECT_EQ(sorted(other.selected()), (QStringList{"f0", "f1", "f2", "f3"}));
}
