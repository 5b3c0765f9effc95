/*
 * Sends back gestures to a stack of pages and checks which page goes, where the focus lands and
 * which result is reported. The fixture's first page is wrapped in a guard whose answers come from
 * flags that the tests flip, and it counts the times the guard hands a back to its owner. A
 * gesture pops the top page, is refused by that page's guard, or is taken by an overlay above the
 * stack. Depth and focus change at once, while the popped page is deleted later.
 */
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/back_navigation_guard.h"
#include "ui/overlay_route.h"
#include "ui/page_stack.h"

using namespace brindle;

namespace {

// Each way of asking to go back, sent to `target` as a user would.
const struct BackGesture {
    // Names the gesture in failure messages, since the tests loop over the gestures.
    const char* name;
    std::function<void(QWidget*)> send;
} kBackGestures[] = {
    {"Esc", [](QWidget* target) { QTest::keyClick(target, Qt::Key_Escape); }},
    {"Alt+Left", [](QWidget* target) { QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier); }},
    {"mouse back button",
     [](QWidget* target) { QTest::mouseClick(target, Qt::BackButton, {}, QPoint(5, 5)); }},
};

// A window whose first page is a guarded screen with a field, as the app's root is.
class PageStackTest : public testing::Test {
protected:
    PageStackTest() {
        auto* screen = new QLineEdit;
        screen->setObjectName(QStringLiteral("screen-field"));
        // The callbacks read the flags when they are called, so a test can change the guard's
        // answer without building it again.
        guard = new BackNavigationGuard(
            screen, [this] { return allowPop; }, [this] { ++blockedBacks; },
            [this] { return active; });
        // The window owns the stack and with it the guard and its screen; the fixture's pointers
        // do not own them.
        stack = new PageStack(guard, &window);
        window.resize(640, 480);
        stack->resize(window.size());
        window.show();
        window.activateWindow();
        // hasFocus() holds only in the active window, so the focus checks depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A pushed page holding a field, which takes the focus.
    QLineEdit* pushField(QList<QVariant>* results = nullptr) {
        auto* page = new QLineEdit;
        PageRoute* route = stack->push(page);
        // The results list is optional. When given, it has to live until the route has been
        // popped, as the connection keeps a bare pointer to it.
        if (results) {
            QObject::connect(route, &PageRoute::popped,
                             [results](const QVariant& result) { results->append(result); });
        }
        return page;
    }

    QWidget window;
    PageStack* stack = nullptr;
    BackNavigationGuard* guard = nullptr;
    bool allowPop = true;
    bool active = true;
    int blockedBacks = 0;
};

} // namespace

TEST_F(PageStackTest, BackPopsAPushedPageFromItsFieldAndGivesTheFocusBack) {
    auto* screenField = stack->findChild<QLineEdit*>(QStringLiteral("screen-field"));
    for (const BackGesture& gesture : kBackGestures) {
        screenField->setFocus();
        QList<QVariant> results;
        // A guarded pointer, because the page is deleted some time after the pop and the test
        // waits for that below.
        QPointer<QLineEdit> page = pushField(&results);
        EXPECT_EQ(stack->depth(), 2) << gesture.name;
        EXPECT_TRUE(page->hasFocus()) << gesture.name;
        EXPECT_FALSE(screenField->isVisible()) << gesture.name;

        // Sent to the text field itself, so the gesture has to work although a field with its own
        // key handling has the focus.
        gesture.send(page);
        EXPECT_EQ(stack->depth(), 1) << gesture.name;
        // Going back gives exactly one result, an invalid QVariant, as no value was passed to
        // pop().
        EXPECT_EQ(results, QList<QVariant>{QVariant()}) << gesture.name;
        EXPECT_TRUE(screenField->isVisible()) << gesture.name;
        EXPECT_TRUE(screenField->hasFocus()) << gesture.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.isNull(); })) << gesture.name;
        EXPECT_EQ(blockedBacks, 0) << "the guard's page was not the top one";
    }
}

TEST_F(PageStackTest, TheFirstPageStaysAndARefusingGuardHandsBackToItsOwner) {
    auto* screenField = stack->findChild<QLineEdit*>(QStringLiteral("screen-field"));
    for (const BackGesture& gesture : kBackGestures) {
        // The guard allows the pop, but there is no page below to return to, so the depth stays at
        // 1.
        gesture.send(screenField);
        EXPECT_EQ(stack->depth(), 1) << gesture.name;
    }
    EXPECT_EQ(blockedBacks, 0) << "an allowing guard is not asked";

    // Now the guard refuses, and each of the three gestures reaches the owner's callback once.
    allowPop = false;
    for (const BackGesture& gesture : kBackGestures)
        gesture.send(screenField);
    EXPECT_EQ(blockedBacks, 3);

    // Inactive, the guard neither refuses nor hears of it.
    active = false;
    // allowPop is still false here, so canPop() being true comes from the guard being inactive.
    EXPECT_TRUE(stack->currentRoute()->canPop());
    QTest::keyClick(screenField, Qt::Key_Escape);
    EXPECT_EQ(blockedBacks, 3);
}

TEST_F(PageStackTest, AGuardedPushedPageStaysWhileItsOwnerSaysNo) {
    bool mayClose = false;
    int handled = 0;
    auto* field = new QLineEdit;
    // The fourth callback is left out, and the guard then counts as active: the first back is
    // refused.
    auto* pageGuard = new BackNavigationGuard(
        field, [&] { return mayClose; }, [&] { ++handled; });
    QList<QVariant> results;
    QObject::connect(stack->push(pageGuard), &PageRoute::popped,
                     [&](const QVariant& result) { results.append(result); });
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_EQ(handled, 1);

    mayClose = true;
    QTest::mouseClick(field, Qt::BackButton);
    EXPECT_EQ(stack->depth(), 1);
    // Once the owner agrees, the page simply goes and the callback for a refused back is not run
    // again.
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(results.size(), 1);
}

TEST_F(PageStackTest, APopupAboveThePageTakesBackItselfAndReplaceEndsTheTopWithItsResult) {
    QLineEdit* page = pushField();
    auto* popup = new OverlayRoute(&window);
    popup->open();
    // The popup is a child of the window, not a page in the stack, so the depth of 2 stays while
    // it closes.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(stack->depth(), 2) << "back closed the popup only";
    EXPECT_TRUE(popup->isClosing());

    QList<QVariant> results;
    QObject::connect(PageRoute::of(page), &PageRoute::popped,
                     [&](const QVariant& result) { results.append(result); });
    auto* next = new QLineEdit;
    // Ends the top page with the given result and puts the new one in its place, so the depth is 2
    // before and after.
    stack->replace(next, QStringLiteral("replaced"));
    EXPECT_EQ(results, QList<QVariant>{QStringLiteral("replaced")});
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_EQ(stack->currentRoute()->page(), next);
    // The value is a result to report, not a number of pages: one page goes, and the next pop()
    // finds the first page alone and returns false.
    EXPECT_TRUE(stack->pop(7));
    EXPECT_FALSE(stack->pop()) << "the first page cannot go";
}
