#pragma once

#include <functional>

#include <QSizeF>
#include <qcoro/qcorotask.h>

namespace brindle {

class DisplayInfo;
class WindowManager;

namespace mainWindowLayout {
inline const QSizeF kStartSize(1440, 900);
inline const QSizeF kMinimumSize(980, 680);
} // namespace mainWindowLayout

// Makes the main window a normal window of the start size, centred on the display
// under the pointer, with its limits, colour and title, step after step; `ready` runs
// last. A failing step ends it there.
QCoro::Task<> prepareMainWindow(const WindowManager& windowManager, const DisplayInfo& displays,
                                std::function<QCoro::Task<>()> ready);

// The ready step of the start: restore when minimised, show as the active window,
// then give it the keyboard focus.
QCoro::Task<> showMainWindow(const WindowManager& windowManager);

} // namespace brindle
