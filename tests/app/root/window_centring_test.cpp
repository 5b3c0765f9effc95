#include <gtest/gtest.h>

#include "root/window_centring.h"

using namespace brindle;

namespace {

DisplayGeometry display(QPointF origin, QSizeF size, QSizeF visible) {
    return {size, origin, visible};
}

} // namespace

TEST(WindowCentring, CentresOnTheDisplayUnderThePointerElseThePrimary) {
    const QSizeF window(1440, 900);
    // The primary display has a task bar at its bottom; the second sits to its right.
    const auto primary = display({0, 0}, {1920, 1080}, {1920, 1040});
    const auto second = display({1920, 0}, {2560, 1440}, {2560, 1440});
    const auto small = display({-1366, 0}, {1366, 768}, {1366, 728});
    const std::vector<DisplayGeometry> displays = {primary, second, small};

    struct Case {
        QPointF pointer;
        QPointF expected;
    };
    const std::vector<Case> cases = {
        {{100, 100}, {240, 70}},     // on the primary, within its visible area
        {{3000, 700}, {2480, 270}},  // on the second display
        {{1919, 1079}, {240, 70}},   // the primary's last pixel
        {{1920, 10}, {2480, 270}},   // the second's first pixel
        {{9000, 9000}, {240, 70}},   // outside every display: the primary
        {{-100, 100}, {-1403, -86}}, // a display smaller than the window: negative
    };
    for (const auto& c : cases) {
        const QPointF origin = centredWindowOrigin(window, c.pointer, displays, primary);
        EXPECT_EQ(origin, c.expected) << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST(WindowCentring, ADisplayWithoutAVisibleAreaUsesItsFullAreaFromZero) {
    const DisplayGeometry bare{QSizeF(1600, 1000), std::nullopt, std::nullopt};
    EXPECT_EQ(centredWindowOrigin({1440, 900}, {10, 10}, {bare}, bare), QPointF(80, 50));
    // Found from its origin at 0, 0: a pointer beyond its size is not on it.
    const DisplayGeometry primary{QSizeF(800, 600), QPointF(0, 0), QSizeF(800, 600)};
    EXPECT_EQ(centredWindowOrigin({400, 300}, {1700, 10}, {bare, primary}, primary),
              QPointF(200, 150));
}
