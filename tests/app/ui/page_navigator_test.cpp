/*
 * Checks a row of page buttons by turning it into short labels and clicking it. setPages()
 * rebuilds the row from the page list, between a button for the previous page and one for the
 * next. A click reports a page through pageChosen but leaves the row as it is, so it takes another
 * setPages() to move the current page. The second test is about alignment and scrolling at
 * different widths.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/page_navigator.h"
#include "ui/page_number_button.h"

using namespace brindle;

namespace {

// Marks the current button with "*" and a disabled one with "-". The "*" wins, so a current button
// that is also disabled does not show as such.
QStringList labels(const PageNavigator& navigator) {
    QStringList shown;
    for (const PageNumberButton* button : navigator.buttons())
        shown.append(button->label() + (button->isCurrent()    ? QStringLiteral("*")
                                        : !button->isEnabled() ? QStringLiteral("-")
                                                               : QString()));
    return shown;
}

} // namespace

TEST(PageNavigator, ButtonsFollowThePageListAndChooseTheirPage) {
    PageNavigator navigator;
    navigator.resize(700, 60);
    navigator.show();
    QList<int> chosen;
    QObject::connect(&navigator, &PageNavigator::pageChosen,
                     [&](int page) { chosen.append(page); });

    navigator.setPages(1, 1);
    EXPECT_EQ(labels(navigator), (QStringList{"이전-", "1*", "다음-"}));

    navigator.setPages(4, 10);
    // The gap between 5 and 10 is not a button and so is missing from the labels. Index 0 is the
    // previous button, which makes pages 4 and 5 land on indexes 4 and 5.
    EXPECT_EQ(labels(navigator), (QStringList{"이전", "1", "2", "3", "4*", "5", "10", "다음"}));
    PageNumberButton* four = navigator.buttons()[4];
    PageNumberButton* five = navigator.buttons()[5];
    QTest::mouseClick(four, Qt::LeftButton);
    QTest::mouseClick(five, Qt::LeftButton);
    QTest::mouseClick(navigator.buttons().first(), Qt::LeftButton);
    QTest::mouseClick(navigator.buttons().last(), Qt::LeftButton);
    // The current page's button does nothing.
    EXPECT_EQ(chosen, (QList<int>{5, 3, 5}));

    // A page keeps its button, so its look eases from one state to the other.
    navigator.setPages(5, 10);
    EXPECT_EQ(labels(navigator), (QStringList{"이전", "1", "4", "5*", "6", "10", "다음"}));
    // The same objects, now at other indexes: page 2 and 3 have left the row, so 4 moves from
    // index 4 to 2.
    EXPECT_EQ(navigator.buttons()[2], four);
    EXPECT_EQ(navigator.buttons()[3], five);
    EXPECT_FALSE(four->isCurrent());

    // Page 12 of 10 is taken as 10, which also switches off the next button.
    navigator.setPages(12, 10);
    EXPECT_EQ(labels(navigator), (QStringList{"이전", "1", "9", "10*", "다음-"}));
}

TEST(PageNavigator, KeepsRightFrom600WideAndScrollsSidewaysWhenItDoesNotFit) {
    PageNavigator navigator;
    navigator.setPages(500, 999999);
    auto* scroll = navigator.findChild<QScrollArea*>();
    navigator.resize(600, 60);
    navigator.show();
    EXPECT_TRUE(scroll->alignment() & Qt::AlignRight);
    // One pixel below the limit the row goes to the left.
    navigator.resize(599, 60);
    EXPECT_TRUE(scroll->alignment() & Qt::AlignLeft);
    navigator.resize(160, 60);
    // Lets pending layout events run, so that the scroll range is up to date when it is read.
    QTest::qWait(0);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
}
