/*
 * Checks the numbers and the mode behind a send's progress display by calling the two functions
 * that work them out, with no window involved.
 */
#include <gtest/gtest.h>

#include "compose/views/send_progress_dialog.h"

using namespace brindle;

TEST(SendProgressFigures, PercentsOfEachStepOfASend) {
    const auto percents = [](int total) {
        QList<int> list;
        for (int done = 0; done <= total; ++done)
            list.append(sendProgressFigures(done, total).percent);
        return list;
    };
    EXPECT_EQ(percents(4), (QList<int>{0, 25, 50, 75, 100}));
    // One of three is 33.3 percent and two of three 66.7, so the results 33 and 67 show rounding
    // to the nearest whole number, not cutting off.
    EXPECT_EQ(percents(3), (QList<int>{0, 33, 67, 100}));
    // Out of range and without a total.
    EXPECT_EQ(sendProgressFigures(5, 3), (SendProgressFigures{3, 1.0, 100}));
    EXPECT_EQ(sendProgressFigures(-1, 3), (SendProgressFigures{0, 0.0, 0}));
    // With no total there is no fraction at all, which differs from the 0.0 of a send that has not
    // begun.
    EXPECT_EQ(sendProgressFigures(2, 0), (SendProgressFigures{0, std::nullopt, 0}));
}

TEST(SendProgressFigures, TheModeFollowsTheErrorThenTheTotal) {
    EXPECT_EQ(sendProgressMode(std::nullopt, 0), SendProgressMode::single);
    EXPECT_EQ(sendProgressMode(std::nullopt, 1), SendProgressMode::single);
    EXPECT_EQ(sendProgressMode(std::nullopt, 2), SendProgressMode::batch);
    EXPECT_EQ(sendProgressMode(QStringLiteral("x"), 3), SendProgressMode::error);
    // A null text inside the optional is still an error: the mode turns on whether the optional
    // holds a value, not on the text.
    EXPECT_EQ(sendProgressMode(QString(), 1), SendProgressMode::error);
}
