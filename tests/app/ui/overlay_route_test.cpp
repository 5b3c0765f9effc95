/*
 * Opens overlays over a shown host widget and checks where they lie and what closes them. A dialog
 * route takes its geometry from a function of the host's size and ends through close(), whereas
 * the drawer also closes on a click beside it or on Escape. In both, closing takes effect in state
 * at once and the widgets follow later, so the tests check the state directly and wait for the
 * rest.
 */
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/dialog_route.h"
#include "ui/drawer_panel.h"
#include "ui/overlay_route.h"
#include "ui/slide_in_drawer.h"

using namespace brindle;

TEST(DialogRoute, NeitherABarrierClickNorBackClosesItAndItFillsTheHostLessItsInsets) {
    QWidget window;
    window.resize(1000, 700);
    window.show();
    auto* page = new QWidget;
    // The insets are a function rather than a value so that they can be worked out again for each
    // host size. At 1000 wide the page loses 296 on the left and 60 on top, leaving 704 by 640; at
    // 719 the left inset falls to 0.
    OverlayRoute* route = openDialogRoute(&window, page, [](const QSize& size) {
        return QMargins(size.width() >= 720 ? 296 : 0, 60, 0, 0);
    });
    QList<QVariant> results;
    QObject::connect(route, &OverlayRoute::closed,
                     [&](const QVariant& result) { results.append(result); });
    EXPECT_EQ(page->geometry(), QRect(296, 60, 704, 640));
    window.resize(719, 700);
    EXPECT_EQ(page->geometry(), QRect(0, 60, 719, 640));

    // At this point the page starts at y 60, so (10, 10) hits the barrier above it.
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(route, Qt::Key_Escape);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(route->isClosing());

    route->close(true);
    EXPECT_EQ(results, QList<QVariant>{true});
    // close() has reported its result by now but the route still exists. It deletes itself later,
    // and the guarded pointer shows when.
    QPointer<OverlayRoute> gone(route);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 2000));
}

TEST(SlideInDrawer, SlidesInOverItsHostAndKeepsItsContentBetweenOpenings) {
    QWidget frame;
    frame.resize(600, 700);
    frame.show();
    SlideInDrawer drawer(&frame);
    auto* content = new QWidget;
    auto* input = new QLineEdit(content);
    (new QVBoxLayout(content))->addWidget(input);
    drawer.setContent(content);

    drawer.open();
    EXPECT_TRUE(drawer.isOpen());
    // The panel slides in, so its final x of 0 has to be waited for, unlike isOpen().
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.panel()->x() == 0; }, 2000));
    EXPECT_EQ(drawer.panel()->contentsRect().width(), SlideInDrawer::kDefaultWidth);
    input->setText(QStringLiteral("새 메일함"));

    // A click on the scrim beside the panel closes it.
    QWidget* scrim = drawer.panel()->parentWidget();
    // While open, the panel is a child of the scrim, and x 500 is beyond the panel's right edge.
    QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(500, 300));
    EXPECT_FALSE(drawer.isOpen());
    // After sliding out, the panel returns to the frame. This keeps the content and its typed text
    // alive for the next opening.
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.panel()->parentWidget() == &frame; }, 2000));
    EXPECT_FALSE(drawer.panel()->isVisible());

    drawer.open();
    EXPECT_EQ(drawer.content(), content);
    EXPECT_EQ(input->text(), QStringLiteral("새 메일함"));
    // The parent is looked up again because the panel went back to the frame between the two
    // openings.
    QTest::keyClick(drawer.panel()->parentWidget(), Qt::Key_Escape);
    EXPECT_FALSE(drawer.isOpen());
}

TEST(SlideInDrawer, OpensFromTheRightInRightToLeftText) {
    QWidget frame;
    frame.setLayoutDirection(Qt::RightToLeft);
    frame.resize(600, 700);
    frame.show();
    SlideInDrawer drawer(&frame);
    drawer.setContent(new QWidget);
    drawer.open();
    // QRect::right() is left + width - 1, so a panel flush with the right edge of a 600 wide frame
    // ends at 599.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return drawer.panel()->geometry().right() == frame.width() - 1; }, 2000));
}
