#include <unistd.h>

#include <QApplication>

#include <gtest/gtest.h>

// ctest hands every test the same environment, so defaults are set here: offscreen
// widgets unless a display is asked for, and QtWebEngine's sandbox off only as root.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A test that asks for the X platform (the browser engine needs one) gets the
    // harness's Xvfb.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("DISPLAY", qgetenv("BRINDLE_TEST_X_DISPLAY"));
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
