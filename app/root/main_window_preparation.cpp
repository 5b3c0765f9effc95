#include "root/main_window_preparation.h"

#include "root/app_root.h"
#include "root/display_info.h"
#include "root/window_centring.h"
#include "root/window_manager.h"
#include "ui/app_theme.h"

namespace brindle {

QCoro::Task<> prepareMainWindow(const WindowManager& windowManager, const DisplayInfo& displays,
                                std::function<QCoro::Task<>()> ready) {
    co_await windowManager.waitUntilReadyToShow();
    // Each answer is taken before it is tested: GCC 12 loses the awaiting coroutine of
    // a co_await inside an if condition.
    const bool fullScreen = co_await windowManager.isFullScreen();
    if (fullScreen)
        co_await windowManager.setFullScreen(false);
    const bool maximized = co_await windowManager.isMaximized();
    if (maximized)
        co_await windowManager.unmaximize();
    const bool minimized = co_await windowManager.isMinimized();
    if (minimized)
        co_await windowManager.restore();
    co_await windowManager.setBounds(std::nullopt, mainWindowLayout::kStartSize);

    const QRectF bounds = co_await windowManager.getBounds();
    const QPointF pointer = co_await displays.cursorScreenPoint();
    const std::vector<DisplayGeometry> all = co_await displays.allDisplays();
    const DisplayGeometry primary = co_await displays.primaryDisplay();
    co_await windowManager.setBounds(centredWindowOrigin(bounds.size(), pointer, all, primary),
                                     std::nullopt);

    co_await windowManager.setMinimumSize(mainWindowLayout::kMinimumSize);
    // The page's colour: what shows where the app's views have not drawn yet.
    co_await windowManager.setBackgroundColor(AppTheme::pageBackground());
    co_await windowManager.setTitle(QString::fromLatin1(AppRoot::kTitle));
    if (ready)
        co_await ready();
}

QCoro::Task<> showMainWindow(const WindowManager& windowManager) {
    const bool minimized = co_await windowManager.isMinimized();
    if (minimized)
        co_await windowManager.restore();
    co_await windowManager.show();
    co_await windowManager.focus();
}

} // namespace brindle
