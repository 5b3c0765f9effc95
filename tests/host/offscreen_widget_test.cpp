/*
 * Shows a real button, waits until its window is exposed, then checks that one simulated left
 * click emits clicked once.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(OffscreenWidgets, ShowAndClickAButton) {
    QPushButton button(QStringLiteral("보내기"));
    button.resize(120, 40);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}
