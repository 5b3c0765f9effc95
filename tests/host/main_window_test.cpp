/*
 * Checks how the program's main window starts an engine with an app library: which plugins it
 * registers, when it becomes visible, and what happens when the library is missing or refuses.
 * Most tests load a fake library that draws nothing, so the test decides when a first frame
 * exists; the last one starts the real app. createScaled() must succeed before Engine::current()
 * is used.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "core/app_controller.h"
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "host_platform.h"
#include "main_window.h"
#include "root/app_root.h"
#include "support/scoped_environment.h"

using namespace brindle;
using brindle::engine::Engine;
using brindle::engine::EngineProject;

namespace {

// Splits a library path as the engine wants it: "/nonexistent/data/app.so" gives the folder
// "/nonexistent/data" and the name "app.so". The file need not exist.
EngineProject projectAt(const QString& library) {
    EngineProject project;
    const QFileInfo file(library);
    project.dataFolder = file.absolutePath();
    project.appLibraryName = file.fileName();
    return project;
}

} // namespace

TEST(MainWindow, RegistersThePluginsInTheirFixedOrder) {
    auto platform = HostPlatform::create();
    MainWindow window(*platform, projectAt(QStringLiteral(BRINDLE_FAKE_APP_LIBRARY)));
    ASSERT_TRUE(window.createScaled(QStringLiteral("Brindle"), {10, 10}, {1280, 720}));
    const std::vector<std::string> expected = {
        "file_selector", "push_messaging_core", "protected_storage", "screen_info", "url_launcher",
        "web_view",      "window_manager",
    };
    // Comparing whole vectors checks the order as well as the names.
    EXPECT_EQ(Engine::current()->plugins().pluginNames(), expected);
}

TEST(MainWindow, StaysHiddenUntilTheEngineDrawsItsFirstFrame) {
    auto platform = HostPlatform::create();
    MainWindow window(*platform, projectAt(QStringLiteral(BRINDLE_FAKE_APP_LIBRARY)));
    ASSERT_TRUE(window.createScaled(QStringLiteral("Brindle"), {10, 10}, {1280, 720}));
    EXPECT_EQ(window.geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Brindle"));
    // The app has drawn nothing yet: no frame, no window.
    QTest::qWait(200);
    EXPECT_FALSE(window.isVisible());

    // Gives the engine something to draw. The frame comes later from the event loop, so the window
    // must still be hidden right after this call and appear only while waiting.
    Engine::current()->runApp(std::make_unique<QWidget>());
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }));
}

TEST(MainWindow, ALibraryThatCannotStartLeavesNoEngine) {
    auto platform = HostPlatform::create();
    MainWindow missing(*platform, projectAt(QStringLiteral("/nonexistent/data/app.so")));
    EXPECT_FALSE(missing.createScaled(QStringLiteral("Brindle"), {10, 10}, {1280, 720}));

    // Makes the fake library return false from its entry point, so this library loads but declines
    // to start, unlike the missing one above.
    const brindle::test::ScopedEnvironment mode("BRINDLE_FAKE_APP_MODE", "refuse");
    MainWindow refusing(*platform, projectAt(QStringLiteral(BRINDLE_FAKE_APP_LIBRARY)));
    EXPECT_FALSE(refusing.createScaled(QStringLiteral("Brindle"), {10, 10}, {1280, 720}));
}

// The whole start in this process: the program's window, the engine, the plugins and
// the real app library.
TEST(MainWindow, TheAppStartsIntoAPreparedWindowTitledBrindleInEveryLanguage) {
    auto platform = HostPlatform::create();
    MainWindow window(*platform, projectAt(QStringLiteral(BRINDLE_APP_DATA_DIR "/app.so")));
    ASSERT_TRUE(window.createScaled(QStringLiteral("Brindle"), {10, 10}, {1280, 720}));
    // The real app gets up to 10 seconds for its first frame; the other waits use the default
    // limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<AppRoot*>() != nullptr; }));
    auto* root = window.findChild<AppRoot*>();
    // The window was created at 1280 by 720, so these sizes show that the app itself has prepared
    // it.
    EXPECT_EQ(window.frameGeometry().size(), QSize(1440, 900));
    EXPECT_EQ(window.minimumSize(), QSize(980, 680));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return root->findChild<QWidget*>(QStringLiteral("login")) != nullptr; }));
    for (const QString& language : AppRoot::supportedLanguages()) {
        // Changes the language directly in the shared state and notifies its listeners. The locale
        // is checked without waiting, so they must react within notify().
        AccountState& account = root->controller()->state<AccountState>();
        account.language = language;
        account.notify();
        // A locale name such as "ko_KR" is cut to "ko" to compare it with the language code.
        EXPECT_EQ(root->locale().name().left(2), language);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Brindle"));
        // The native window keeps a title of its own, so it is checked beside the widget's.
        EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("Brindle"));
    }
}
