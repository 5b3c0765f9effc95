/*
 * Shows messages through SnackBar from a view inside a window and checks that the window has one
 * bar, used again for each message. Time comes from a manual clock, so the display time is tested
 * to the millisecond without waiting.
 */
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "support/manual_clock.h"
#include "ui/snack_bar.h"

using namespace brindle;

using namespace std::chrono_literals;

TEST(SnackBar, OneBarPerWindowShowsEachMessageForFourSeconds) {
    // Declared before the window and so destroyed after it, which keeps the clock there for as
    // long as the bar exists.
    brindle::test::ManualClock clock;
    QWidget window;
    window.resize(720, 500);
    auto* view = new QWidget(&window);
    window.show();

    const QString tooLarge = QStringLiteral("report.pdf은 10MB를 초과해 첨부할 수 없습니다.");
    SnackBar::showMessage(view, tooLarge);
    SnackBar* bar = SnackBar::of(view);
    // Asking from the view or from its window finds the same bar, which is a child of the window.
    EXPECT_EQ(bar, SnackBar::of(&window));
    EXPECT_EQ(bar->parentWidget(), &window);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), tooLarge);
    clock.advance(3s);
    // A new message replaces the shown one and has its own 4 s.
    SnackBar::showMessage(view, QStringLiteral("<b>링크</b>를 적용할 문구를 먼저 선택해주세요."));
    // The message contains tags. As plain text they are shown as typed, where a label's automatic
    // format could take them as markup.
    EXPECT_EQ(bar->findChild<QLabel*>()->textFormat(), Qt::PlainText);
    // 6999 ms after the first message. Had its timer gone on, the bar would have gone 1 s into
    // this step.
    clock.advance(3999ms);
    EXPECT_TRUE(bar->isVisible());
    clock.advance(1ms);
    EXPECT_FALSE(bar->isVisible());
    // The bar is hidden, not deleted, so one is still there and the pointer above stays valid.
    EXPECT_EQ(window.findChildren<SnackBar*>().size(), 1);
}
