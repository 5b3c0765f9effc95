/*
 * Answers queries about the cursor and the attached screens from Qt's current state. Nothing is
 * cached between calls, so a reply reflects the screens at that moment. The small helpers turn
 * Qt's geometry types into the maps that handleCall sends.
 */
#include "screen_info_plugin.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace brindle::platform {

namespace {

using engine::CodecValue;
using engine::MethodReply;

CodecValue point(QPoint p) {
    return CodecValue::Map{{"x", double(p.x())}, {"y", double(p.y())}};
}

CodecValue size(QSize s) {
    return CodecValue::Map{{"width", double(s.width())}, {"height", double(s.height())}};
}

CodecValue display(const QScreen* screen) {
    // The available area leaves out space reserved by panels or task bars. A 1920 by 1080 screen
    // at the origin with a 40 pixel bar on top gives visiblePosition (0, 40) and visibleSize 1920
    // by 1040.
    const QRect visible = screen->availableGeometry();
    // The screen's name doubles as its id.
    return CodecValue::Map{
        {"id", screen->name().toStdString()},      {"name", screen->name().toStdString()},
        {"size", size(screen->geometry().size())}, {"visiblePosition", point(visible.topLeft())},
        {"visibleSize", size(visible.size())},     {"scaleFactor", screen->devicePixelRatio()},
    };
}

} // namespace

void ScreenInfoPlugin::handleCall(const engine::MethodCall& call,
                                  engine::MethodChannel::Responder respond) {
    if (call.method == "getCursorScreenPoint") {
        respond(MethodReply::success(point(QCursor::pos())));
    } else if (call.method == "getPrimaryDisplay") {
        const QScreen* primary = QGuiApplication::primaryScreen();
        // Qt returns null here when no screen is attached, and display would dereference it.
        if (!primary) {
            respond(MethodReply::error("no_display", "No display is attached."));
            return;
        }
        respond(MethodReply::success(display(primary)));
    } else if (call.method == "getAllDisplays") {
        CodecValue::List displays;
        // With no screens the list is empty and the call still succeeds, unlike getPrimaryDisplay.
        for (const QScreen* screen : QGuiApplication::screens())
            displays.push_back(display(screen));
        respond(MethodReply::success(CodecValue::Map{{"displays", std::move(displays)}}));
    } else {
        respond(MethodReply::notImplemented());
    }
}

} // namespace brindle::platform
