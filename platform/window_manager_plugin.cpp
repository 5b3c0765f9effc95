/*
 * Carries out window commands from the channel on the main window. handleCall looks the method up
 * in a table of handlers, makes sure the window still exists and replies with what the handler
 * returns. Handlers run synchronously, and those with nothing to report return an empty value.
 * Outer bounds go through WindowFrameBounds, while the other commands act on the widget directly.
 */
#include "window_manager_plugin.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <QPalette>
#include <QWidget>

#include "window_frame_bounds.h"

namespace brindle::platform {

namespace {

using engine::CodecValue;
using engine::MethodReply;

int logical(const CodecValue& value) {
    // Rounds to the nearest pixel instead of cutting off: 99.6 becomes 100, not 99.
    return static_cast<int>(std::lround(value.numberOr(0)));
}

void setState(QWidget* window, Qt::WindowState state, bool on) {
    const Qt::WindowStates states = window->windowState();
    // Changes one flag and keeps the others, so a maximised window that leaves full screen is
    // still maximised.
    window->setWindowState(on ? states | state : states & ~state);
}

// The bounds of the whole window, its frame included, as the app centres it.
CodecValue bounds(QWidget* window) {
    const QRect frame = WindowFrameBounds::of(window).bounds();
    return CodecValue::Map{
        {"x", double(frame.x())},
        {"y", double(frame.y())},
        {"width", double(frame.width())},
        {"height", double(frame.height())},
    };
}

void setBounds(QWidget* window, const CodecValue& arguments) {
    std::optional<QPoint> position;
    std::optional<QSize> size;
    const CodecValue& x = arguments.at("x");
    const CodecValue& y = arguments.at("y");
    // A position needs both coordinates; x without y is ignored. The same goes for width and
    // height below, so a call may move the window without resizing it, or the reverse.
    if (!x.isNull() && !y.isNull())
        position = QPoint(logical(x), logical(y));
    const CodecValue& width = arguments.at("width");
    const CodecValue& height = arguments.at("height");
    if (!width.isNull() && !height.isNull())
        size = QSize(logical(width), logical(height));
    WindowFrameBounds::of(window).setBounds(position, size);
}

void setBackground(QWidget* window, const CodecValue& arguments) {
    const auto channel = [&](const char* key) {
        // QColor treats components outside 0 to 255 as an invalid colour, so 300 is brought down
        // to 255 and -5 up to 0.
        return std::clamp(logical(arguments.at(key)), 0, 255);
    };
    // This is a copy; the window changes when it is set back below.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window,
                     QColor(channel("backgroundColorR"), channel("backgroundColorG"),
                            channel("backgroundColorB"), channel("backgroundColorA")));
    window->setPalette(palette);
    // Has Qt fill the widget with the palette's Window colour before it paints.
    window->setAutoFillBackground(true);
}

void show(QWidget* window, bool inactive) {
    // Qt reads this attribute while showing the window, so it is set first. It is written in both
    // cases, or an earlier inactive show would keep later ones from activating.
    window->setAttribute(Qt::WA_ShowWithoutActivating, inactive);
    window->show();
    // For a window that is already visible, show changes nothing, so bringing it to the front
    // takes these two calls.
    if (!inactive) {
        window->raise();
        window->activateWindow();
    }
}

using Method = std::function<CodecValue(QWidget*, const CodecValue&)>;

// Maps method names to handlers. The table is built at the first call and reused afterwards; a new
// method needs just an entry here, since handleCall finds it by name. Handlers get a window that
// has been checked for null.
const std::map<std::string, Method>& methods() {
    static const std::map<std::string, Method> table = {
        {"ensureInitialized", [](QWidget*, const CodecValue&) { return CodecValue(); }},
        // The window exists from the program's start, so it is ready at once.
        {"waitUntilReadyToShow", [](QWidget*, const CodecValue&) { return CodecValue(); }},
        {"isFullScreen",
         [](QWidget* w, const CodecValue&) { return CodecValue(w->isFullScreen()); }},
        {"setFullScreen",
         [](QWidget* w, const CodecValue& a) {
             setState(w, Qt::WindowFullScreen, a.at("isFullScreen").isTrue());
             return CodecValue();
         }},
        {"isMaximized", [](QWidget* w, const CodecValue&) { return CodecValue(w->isMaximized()); }},
        {"maximize",
         [](QWidget* w, const CodecValue&) {
             setState(w, Qt::WindowMaximized, true);
             return CodecValue();
         }},
        {"unmaximize",
         [](QWidget* w, const CodecValue&) {
             // A window that is also full screen stays so, as only the maximised flag is cleared.
             setState(w, Qt::WindowMaximized, false);
             return CodecValue();
         }},
        {"isMinimized", [](QWidget* w, const CodecValue&) { return CodecValue(w->isMinimized()); }},
        {"restore",
         [](QWidget* w, const CodecValue&) {
             // Undoes minimising alone: a window that was maximised before comes back maximised.
             setState(w, Qt::WindowMinimized, false);
             return CodecValue();
         }},
        {"getBounds", [](QWidget* w, const CodecValue&) { return bounds(w); }},
        {"setBounds",
         [](QWidget* w, const CodecValue& a) {
             setBounds(w, a);
             return CodecValue();
         }},
        {"setMinimumSize",
         [](QWidget* w, const CodecValue& a) {
             // No frame margins are subtracted here, unlike in setBounds: with a 30 pixel title
             // bar and no borders, a minimum height of 300 keeps the whole window at 330 or more.
             w->setMinimumSize(logical(a.at("width")), logical(a.at("height")));
             return CodecValue();
         }},
        {"setBackgroundColor",
         [](QWidget* w, const CodecValue& a) {
             setBackground(w, a);
             return CodecValue();
         }},
        {"setTitle",
         [](QWidget* w, const CodecValue& a) {
             w->setWindowTitle(textArgument(a, "title"));
             return CodecValue();
         }},
        {"show",
         [](QWidget* w, const CodecValue& a) {
             show(w, a.at("inactive").isTrue());
             return CodecValue();
         }},
        {"focus",
         [](QWidget* w, const CodecValue&) {
             // raise changes the stacking order and activateWindow asks for keyboard focus;
             // neither shows a hidden window.
             w->raise();
             w->activateWindow();
             return CodecValue();
         }},
        {"isFocused",
         [](QWidget* w, const CodecValue&) { return CodecValue(w->isActiveWindow()); }},
    };
    return table;
}

} // namespace

void WindowManagerPlugin::handleCall(const engine::MethodCall& call,
                                     engine::MethodChannel::Responder respond) {
    const auto found = methods().find(call.method);
    // Checked before the window, so an unknown method is reported as not implemented even when the
    // window is gone.
    if (found == methods().end()) {
        respond(MethodReply::notImplemented());
        return;
    }
    QWidget* window = registrar()->window();
    // The window is fetched anew for each call, and the handlers dereference it unchecked, so this
    // test guards the whole table.
    if (!window) {
        respond(MethodReply::error("no_window", "The main window is gone."));
        return;
    }
    respond(MethodReply::success(found->second(window, call.arguments)));
}

} // namespace brindle::platform
