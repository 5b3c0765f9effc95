/*
 * Opens a popover card from a trigger button and checks its placement, the ways it closes and how
 * it follows its content. Each opening calls the content builder, hands it a close function and
 * puts the card into an overlay route on the window. Closing with true runs the after-close
 * action, whereas a click outside or a back key does not. The fixture counts the builds and notes
 * whether the button still said it was open when the action ran.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/overlay_route.h"
#include "ui/popover_card.h"
#include "ui/toolbar_popover_button.h"

using namespace brindle;

namespace {

class ToolbarPopoverButtonTest : public testing::Test {
protected:
    ToolbarPopoverButtonTest() {
        window.resize(900, 700);
        trigger = new QPushButton(QStringLiteral("더보기"));
        button = new ToolbarPopoverButton(trigger, &window);
        button->setLabel(QStringLiteral("더보기"));
        button->setMaxCardWidth(188);
        // Called for each opening and not once, so built counts the openings. The entry keeps its
        // own copy of close, as the builder has returned long before the click.
        button->setContentBuilder([this](std::function<void(bool)> close) {
            ++built;
            auto* entry = new QPushButton(QStringLiteral("메일 원본 보기"));
            QObject::connect(entry, &QPushButton::clicked, [close] { close(true); });
            auto* column = new QWidget;
            auto* layout = new QVBoxLayout(column);
            layout->addWidget(entry);
            auto* card = new PopoverCard(column, 22, 10, QColor(0xDD, 0xE6, 0xF2));
            return card;
        });
        // Records isOpen() at the moment the action runs, which tells whether it comes after the
        // closing or in the middle of it.
        button->setAfterClose([this] { afterClose.append(button->isOpen()); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QList<OverlayRoute*> routes() const {
        // Looks at direct children alone, so that routes nested deeper are not counted.
        return window.findChildren<OverlayRoute*>(QString(), Qt::FindDirectChildrenOnly);
    }

    PopoverCard* card() const {
        // Null while nothing is open, hence the ASSERT before each test uses the card.
        return button->route() ? button->route()->findChild<PopoverCard*>() : nullptr;
    }

    QWidget window;
    QPushButton* trigger;
    ToolbarPopoverButton* button;
    int built = 0;
    QList<bool> afterClose;
};

} // namespace

TEST_F(ToolbarPopoverButtonTest, ASecondOpenWhileTheCardIsOpenIsIgnored) {
    trigger->click();
    // click() calls the button directly. A real mouse click would land on the route lying over the
    // window and never reach the trigger.
    trigger->click();
    button->openPopover();
    EXPECT_TRUE(button->isOpen());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(routes().size(), 1);
    EXPECT_EQ(trigger->toolTip(), QStringLiteral("더보기"));
}

TEST_F(ToolbarPopoverButtonTest, AClickOutsideClosesWithoutTheAfterCloseAction) {
    trigger->move(100, 100);
    trigger->click();
    ASSERT_NE(card(), nullptr);
    const QRect placed = card()->cardGeometry();
    // bottom() is the last row inside the trigger, so + 1 is the first one below it, and the card
    // starts 10 further down at the trigger's left edge.
    EXPECT_EQ(placed.topLeft(), QPoint(100, trigger->geometry().bottom() + 1 + 10));
    EXPECT_EQ(placed.width(), 188);
    // The card spans x 100 to 287, so this point is on the route beside it.
    QTest::mouseClick(button->route(), Qt::LeftButton, {}, QPoint(700, 600));
    EXPECT_FALSE(button->isOpen());
    EXPECT_TRUE(afterClose.isEmpty());
    // Open again once closed.
    trigger->click();
    EXPECT_TRUE(button->isOpen());
    EXPECT_EQ(built, 2);
}

TEST_F(ToolbarPopoverButtonTest, ATrueResultRunsTheAfterCloseActionOnceClosed) {
    // Puts the trigger's right edge at 880, close to the window's edge at 900, so that the card's
    // own right edge is held at 888.
    trigger->move(880 - trigger->width(), 100);
    trigger->click();
    ASSERT_NE(card(), nullptr);
    // Kept 12 from the window's right edge.
    EXPECT_EQ(card()->cardGeometry().right() + 1, 900 - 12);
    auto* entry = card()->findChild<QPushButton*>();
    QTest::mouseClick(entry, Qt::LeftButton);
    // One entry, so the action ran once, and it is false because the popover already counted as
    // closed by then.
    EXPECT_EQ(afterClose, QList<bool>{false});
    EXPECT_FALSE(button->isOpen());
}

TEST_F(ToolbarPopoverButtonTest, BackClosesTheCard) {
    trigger->click();
    ASSERT_TRUE(button->isOpen());
    // Sent to the route, which covers the window while the card is open. Both back keys close it
    // and leave the after-close action alone.
    QTest::keyClick(button->route(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_FALSE(button->isOpen());
    trigger->click();
    QTest::keyClick(button->route(), Qt::Key_Escape);
    EXPECT_FALSE(button->isOpen());
    EXPECT_TRUE(afterClose.isEmpty());
}

TEST_F(ToolbarPopoverButtonTest, TheCardFollowsItsContentsSize) {
    QLabel* more = nullptr;
    // Replaces the fixture's builder. The label is created when the card opens, so more is null
    // until the trigger is clicked.
    button->setContentBuilder([&more](std::function<void(bool)>) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->addWidget(new QLabel(QStringLiteral("보관")));
        more = new QLabel(QStringLiteral("새 메일함 보관2(으)로 이동합니다."));
        more->setFixedHeight(80);
        more->hide();
        layout->addWidget(more);
        return new PopoverCard(column, 18, 12, QColor(0xD6, 0xE4, 0xFA));
    });
    trigger->click();
    ASSERT_NE(card(), nullptr);
    const int before = card()->cardGeometry().height();
    more->show();
    // Showing the label posts a layout request, and the card has its new size once that has been
    // handled.
    QCoreApplication::processEvents();
    // At least 80, since the column may add its spacing on top of the label's fixed height. Hiding
    // the label again has to give back the exact old height.
    EXPECT_GE(card()->cardGeometry().height(), before + 80);
    more->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(card()->cardGeometry().height(), before);
}
