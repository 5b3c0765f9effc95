/*
 * Drives the dropdown field in a shown window with mouse and keyboard, and looks at the menu it
 * opens. The fixture starts with the options 10, 20 and 30, the value 20 and a change action that
 * appends to `chosen`, so a test can tell a choice from a mere close. The tests cover choosing,
 * unknown values, long lists, dismissal and a field without a change action.
 */
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/dropdown_menu_field.h"
#include "ui/dropdown_menu_item.h"
#include "ui/popover_card.h"

using namespace brindle;

namespace {

// Values are multiples of ten with matching labels: `sizes(3)` gives 10, 20 and 30.
QList<DropdownMenuOption> sizes(int count) {
    QList<DropdownMenuOption> options;
    for (int i = 1; i <= count; ++i)
        options.append({i * 10, QStringLiteral("%1개씩").arg(i * 10)});
    return options;
}

class DropdownMenuFieldTest : public testing::Test {
protected:
    DropdownMenuFieldTest() {
        window.resize(800, 800);
        auto* row = new QHBoxLayout(&window);
        // Top alignment and the stretch after the field keep the row from enlarging it, which
        // leaves room below for the menu.
        row->setAlignment(Qt::AlignTop);
        row->addWidget(field);
        row->addStretch();
        field->setAutomationKey(QStringLiteral("auto-send-log-page-size"));
        field->setOptions(sizes(3));
        field->setValue(20);
        field->setOnChanged([this](const QVariant& value) { chosen.append(value); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Empty while the menu is closed. The tests index the result in option order, so `items()[1]`
    // is the option 20.
    QList<DropdownMenuItem*> items() const {
        return field->menu() ? field->menu()->findChildren<DropdownMenuItem*>()
                             : QList<DropdownMenuItem*>();
    }

    QWidget window;
    DropdownMenuField* field = new DropdownMenuField;
    QList<QVariant> chosen;
};

} // namespace

TEST_F(DropdownMenuFieldTest, ChoosingAnItemChangesTheValueAndClosesTheMenu) {
    EXPECT_EQ(field->shownLabel(), QStringLiteral("20개씩"));
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->isMenuOpen());
    EXPECT_EQ(field->menu()->objectName(), QStringLiteral("auto-send-log-page-size-menu"));
    // As wide as the field, 4 below it; the field is unbounded here, so 180.
    const QRect card = field->menu()->cardGeometry();
    EXPECT_EQ(card.width(), DropdownMenuField::kUnboundedMenuWidth);
    EXPECT_EQ(card.width(), field->width());
    EXPECT_EQ(card.top(), field->geometry().top() + DropdownMenuField::kFieldHeight + 4);
    ASSERT_EQ(items().size(), 3);
    EXPECT_FALSE(items()[0]->isSelected());
    EXPECT_TRUE(items()[1]->isSelected());

    QTest::mouseClick(items()[2], Qt::LeftButton);
    // Comparing the whole list also proves that the action ran exactly once.
    EXPECT_EQ(chosen, QList<QVariant>{30});
    EXPECT_FALSE(field->isMenuOpen());
}

TEST_F(DropdownMenuFieldTest, AnUnknownValueShowsTheFirstLabelAndSelectsNothing) {
    // 999 matches no option, so the label falls back to the first one, yet that option must not
    // appear selected.
    field->setValue(999);
    EXPECT_EQ(field->shownLabel(), QStringLiteral("10개씩"));
    field->toggleMenu();
    for (const DropdownMenuItem* item : items())
        EXPECT_FALSE(item->isSelected());
}

TEST_F(DropdownMenuFieldTest, TwentyOptionsScrollInAMenuOf320) {
    field->setOptions(sizes(20));
    field->setFieldWidth(240);
    field->toggleMenu();
    ASSERT_TRUE(field->isMenuOpen());
    EXPECT_EQ(field->menu()->cardGeometry().size(), QSize(240, DropdownMenuField::kMaxMenuHeight));
    // One pass of the event loop lets the pending layout run; the scroll range is read after it.
    QTest::qWait(0);
    EXPECT_GT(field->menu()->scrollArea()->verticalScrollBar()->maximum(), 0);
}

TEST_F(DropdownMenuFieldTest, ClickingTheFieldWhileOpenClosesWithoutChoosing) {
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->isMenuOpen());
    // The click lands on the menu's barrier, which lies over the field.
    QWidget* under = window.childAt(field->geometry().center());
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {},
                      under->mapFrom(&window, field->geometry().center()));
    EXPECT_FALSE(field->isMenuOpen());
    EXPECT_TRUE(chosen.isEmpty());
    QTest::keyClick(field, Qt::Key_Space);
    ASSERT_TRUE(field->isMenuOpen());
    // The key goes to whatever holds the focus now that the menu is open, which need not be the
    // field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(field->isMenuOpen());
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(DropdownMenuFieldTest, WithoutAChangeActionTheFieldNeitherOpensNorChanges) {
    // An empty function turns the field off: neither a click nor `toggleMenu` may open it, while
    // its label still shows the current value.
    field->setOnChanged({});
    QTest::mouseClick(field, Qt::LeftButton);
    field->toggleMenu();
    EXPECT_FALSE(field->isMenuOpen());
    EXPECT_EQ(field->shownLabel(), QStringLiteral("20개씩"));
}
