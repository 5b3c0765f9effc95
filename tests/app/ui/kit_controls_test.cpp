/*
 * Exercises three controls with real mouse and key events: a switch, a segmented control and an
 * option tile. Signal spies count what each one reports, so that input which changes nothing can
 * be told from input which does. State set from code is checked apart from user input, including
 * whether it shows at once or eases in.
 */
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/hover_option_tile.h"
#include "ui/segmented_control.h"
#include "ui/toggle_switch.h"

using namespace brindle;

TEST(KitControls, SwitchTogglesByClickAndSpaceOnlyWhileEnabled) {
    ToggleSwitch toggle;
    toggle.show();
    QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    QTest::keyClick(&toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle.isChecked());
    toggle.setEnabled(false);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle.isChecked());
    // One signal for the click and one for the space key; the click while disabled adds none.
    // Counted before setChecked() below, which is not user input.
    EXPECT_EQ(toggled.size(), 2);
    // Set from a state, it stands at once, without sliding.
    toggle.setChecked(true);
    EXPECT_EQ(toggle.position(), 1.0);
}

TEST(KitControls, SegmentedControlReportsOnlyAChangeOfSegment) {
    SegmentedControl scope({QStringLiteral("대기중에서만"), QStringLiteral("전체 중복 제거")});
    scope.resize(320, 40);
    scope.show();
    QSignalSpy chosen(&scope, &SegmentedControl::segmentChosen);
    // The first segment is already selected, so this click reports nothing and the first entry in
    // the spy comes from the next one.
    QTest::mouseClick(&scope, Qt::LeftButton, {}, scope.segmentRect(0).center());
    QTest::mouseClick(&scope, Qt::LeftButton, {}, scope.segmentRect(1).center());
    EXPECT_EQ(scope.selectedIndex(), 1);
    QTest::keyClick(&scope, Qt::Key_Left);
    EXPECT_EQ(scope.selectedIndex(), 0);
    // Already on the first segment: Left neither wraps round to the last one nor reports again.
    QTest::keyClick(&scope, Qt::Key_Left);
    // Stops here on a wrong count, since the lines below index into the spy.
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0][0].toInt(), 1);
    EXPECT_EQ(chosen[1][0].toInt(), 0);
    // In right-to-left text the first segment is on the right.
    scope.setLayoutDirection(Qt::RightToLeft);
    EXPECT_GT(scope.segmentRect(0).left(), scope.segmentRect(1).left());
}

TEST(KitControls, OptionTileEasesIntoItsChosenLook) {
    HoverOptionTile tile(
        QStringLiteral("링크 공유"),
        QStringLiteral("링크를 아는 사람은 누구나 이 파일을 내려받을 수 있습니다."));
    tile.resize(360, tile.heightForWidth(360));
    tile.show();
    QSignalSpy clicked(&tile, &HoverOptionTile::clicked);
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 1);
    tile.setSelected(true);
    // Read before the event loop has run again, so the animation cannot have reached its end yet.
    EXPECT_LT(tile.selection(), 1.0);
    // qWaitFor keeps the event loop running, which moves the animation on. Ten times its length is
    // an upper limit for slow machines, not the expected wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tile.selection() == 1.0; },
                                HoverOptionTile::kAnimationMs * 10));
    // The narrower tile breaks its text into more lines and so needs more height.
    EXPECT_GT(tile.heightForWidth(200), tile.heightForWidth(600));
}
