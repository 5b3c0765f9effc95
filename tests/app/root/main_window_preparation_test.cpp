#include <QTest>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_view.h"
#include "platform/window_manager_plugin.h"
#include "root/display_info.h"
#include "root/main_window_preparation.h"
#include "root/window_manager.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::engine;
using brindle::platform::WindowManagerPlugin;

namespace {

CodecValue display(double x, double y, double width, double height, double visibleWidth,
                   double visibleHeight) {
    return CodecValue::Map{
        {"size", CodecValue::Map{{"width", width}, {"height", height}}},
        {"visiblePosition", CodecValue::Map{{"x", x}, {"y", y}}},
        {"visibleSize", CodecValue::Map{{"width", visibleWidth}, {"height", visibleHeight}}},
    };
}

// Two displays, the primary's visible area smaller than the window, and the pointer
// outside both.
void serveFakeDisplays(MethodChannel& channel) {
    channel.setMethodCallHandler([](const MethodCall& call, MethodChannel::Responder respond) {
        const CodecValue primary = display(0, 0, 1280, 800, 1280, 760);
        const CodecValue second = display(1280, 0, 1920, 1080, 1920, 1080);
        if (call.method == "getCursorScreenPoint")
            respond(MethodReply::success(CodecValue::Map{{"x", 5000.0}, {"y", 5000.0}}));
        else if (call.method == "getAllDisplays")
            respond(MethodReply::success(
                CodecValue::Map{{"displays", CodecValue::List{primary, second}}}));
        else if (call.method == "getPrimaryDisplay")
            respond(MethodReply::success(primary));
        else
            respond(MethodReply::notImplemented());
    });
}

// A window with the engine's view, served by the window-manager plugin and two fake
// displays.
struct PreparedWindow {
    explicit PreparedWindow(Qt::WindowFlags flags = {})
        : window(nullptr, flags)
        , engine(new EngineView(&window))
        , screens(engine.messenger(), "brindle/screen_info") {
        WindowManagerPlugin::registerWith(engine.plugins().registrarForPlugin("window_manager"));
        serveFakeDisplays(screens);
    }

    // Whether the preparation reached its ready step.
    bool prepare() {
        bool ready = false;
        const WindowManager windowManager(engine.messenger());
        const DisplayInfo displays(engine.messenger());
        QCoro::waitFor(prepareMainWindow(windowManager, displays, [&]() -> QCoro::Task<> {
            ready = true;
            co_return;
        }));
        return ready;
    }

    QWidget window;
    Engine engine;
    MethodChannel screens;
};

} // namespace

TEST(MainWindowPreparation, AnyStartStateEndsAsANormalCentredWindow) {
    for (const Qt::WindowState start :
         {Qt::WindowFullScreen, Qt::WindowMaximized, Qt::WindowMinimized, Qt::WindowNoState}) {
        // Without a frame, so that position and size are the content's too.
        PreparedWindow prepared(Qt::FramelessWindowHint);
        QWidget& window = prepared.window;
        window.setWindowState(start);
        window.show();

        EXPECT_TRUE(prepared.prepare());
        EXPECT_EQ(window.windowState(), Qt::WindowNoState) << start;
        EXPECT_EQ(window.size(), QSize(1440, 900));
        // Centred on the primary display's visible area, which is smaller: negative.
        EXPECT_EQ(window.pos(), QPoint(-80, -70)) << start;
        EXPECT_EQ(window.minimumSize(), QSize(980, 680));
        EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0xF6, 0xF7, 0xFB));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Brindle"));

        window.resize(600, 400);
        EXPECT_EQ(window.size(), QSize(980, 680));
    }
}

TEST(MainWindowPreparation, TheWholeWindowWithItsFrameIsSizedAndCentred) {
    // As the program starts: prepared while hidden, before the window has a frame.
    PreparedWindow prepared;
    QWidget& window = prepared.window;
    EXPECT_TRUE(prepared.prepare());
    window.show();
    // The offscreen platform's stand-in frame, known once the window shows. (Later, that
    // platform moves a framed window by its margins, so the place is read now.)
    ASSERT_GT(window.frameGeometry().height(), window.height());
    EXPECT_EQ(window.frameGeometry(), QRect(-80, -70, 1440, 900));

    // A resize after that is the user's, and stays.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.frameGeometry().size(), QSize(1440, 900));
    window.resize(1200, 800);
    EXPECT_EQ(window.size(), QSize(1200, 800));
}

TEST(MainWindowPreparation, AMissingWindowManagerEndsThePreparation) {
    QWidget window;
    Engine engine(new EngineView(&window));
    bool ready = false;
    const WindowManager windowManager(engine.messenger());
    const DisplayInfo displays(engine.messenger());
    const auto markReady = [&]() -> QCoro::Task<> {
        ready = true;
        co_return;
    };
    EXPECT_THROW(brindle::test::runTask(prepareMainWindow(windowManager, displays, markReady)),
                 MethodCallError);
    EXPECT_FALSE(ready);
}
