#include "root/window_manager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "engine/engine.h"
#include "engine/engine_view.h"

namespace brindle {

using brindle::engine::CodecValue;

WindowManager::WindowManager(brindle::engine::Messenger* messenger)
    : PluginChannelClient("brindle/window_manager", messenger) {}

QCoro::Task<> WindowManager::command(const char* method, CodecValue::Map arguments) const {
    co_await call(method, std::move(arguments));
}

// For the calls that await their answer: GCC 12 cannot build a braced map inside a
// co_await expression.
CodecValue::Map WindowManager::ratioArguments() {
    return {{"devicePixelRatio", devicePixelRatio()}};
}

double WindowManager::devicePixelRatio() {
    if (auto* engine = brindle::engine::Engine::current(); engine && engine->view())
        return engine->view()->devicePixelRatioF();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QCoro::Task<> WindowManager::ensureInitialized() const {
    return command("ensureInitialized");
}

QCoro::Task<> WindowManager::waitUntilReadyToShow() const {
    return command("waitUntilReadyToShow");
}

QCoro::Task<bool> WindowManager::isFullScreen() const {
    return callForBool("isFullScreen");
}

QCoro::Task<> WindowManager::setFullScreen(bool on) const {
    return command("setFullScreen", {{"isFullScreen", on}});
}

QCoro::Task<bool> WindowManager::isMaximized() const {
    return callForBool("isMaximized");
}

QCoro::Task<> WindowManager::unmaximize() const {
    return command("unmaximize");
}

QCoro::Task<bool> WindowManager::isMinimized() const {
    return callForBool("isMinimized");
}

QCoro::Task<> WindowManager::restore() const {
    return command("restore");
}

QCoro::Task<QRectF> WindowManager::getBounds() const {
    const CodecValue bounds = co_await call("getBounds", ratioArguments());
    co_return QRectF(bounds.at("x").numberOr(0), bounds.at("y").numberOr(0),
                     bounds.at("width").numberOr(0), bounds.at("height").numberOr(0));
}

QCoro::Task<> WindowManager::setBounds(std::optional<QPointF> position,
                                       std::optional<QSizeF> size) const {
    CodecValue::Map arguments{{"devicePixelRatio", devicePixelRatio()}, {"animate", false}};
    if (position) {
        arguments.emplace("x", position->x());
        arguments.emplace("y", position->y());
    }
    if (size) {
        arguments.emplace("width", size->width());
        arguments.emplace("height", size->height());
    }
    return command("setBounds", std::move(arguments));
}

QCoro::Task<> WindowManager::setMinimumSize(QSizeF size) const {
    return command("setMinimumSize", {{"width", size.width()},
                                      {"height", size.height()},
                                      {"devicePixelRatio", devicePixelRatio()}});
}

QCoro::Task<> WindowManager::setBackgroundColor(QColor color) const {
    return command("setBackgroundColor", {{"backgroundColorA", color.alpha()},
                                          {"backgroundColorR", color.red()},
                                          {"backgroundColorG", color.green()},
                                          {"backgroundColorB", color.blue()}});
}

QCoro::Task<> WindowManager::setTitle(const QString& title) const {
    return command("setTitle", {{"title", title.toStdString()}});
}

QCoro::Task<> WindowManager::show(bool inactive) const {
    return command("show", {{"inactive", inactive}});
}

QCoro::Task<> WindowManager::focus() const {
    return command("focus");
}

QCoro::Task<bool> WindowManager::isFocused() const {
    return callForBool("isFocused");
}

} // namespace brindle
