/*
 * Asks the screen channel for the cursor position and the displays and turns the replies into Qt
 * geometry. Each query awaits call() and passes the reply through the small converters, which give
 * nullopt for a value that is not a map.
 */
#include "root/display_info.h"

namespace brindle {

using brindle::engine::CodecValue;

namespace {

std::optional<QPointF> point(const CodecValue& value) {
    if (!value.isMap())
        return std::nullopt;
    // A coordinate that is not a number counts as 0, so a map with only x = 5 gives (5, 0).
    return QPointF(value.at("x").numberOr(0), value.at("y").numberOr(0));
}

std::optional<QSizeF> size(const CodecValue& value) {
    if (!value.isMap())
        return std::nullopt;
    return QSizeF(value.at("width").numberOr(0), value.at("height").numberOr(0));
}

DisplayGeometry display(const CodecValue& value) {
    // A missing size becomes the invalid QSizeF(), -1 by -1, while the visible position and size
    // stay empty optionals that a caller can test.
    return {size(value.at("size")).value_or(QSizeF()), point(value.at("visiblePosition")),
            size(value.at("visibleSize"))};
}

} // namespace

DisplayInfo::DisplayInfo(brindle::engine::Messenger* messenger)
    : PluginChannelClient("brindle/screen_info", messenger) {}

QCoro::Task<QPointF> DisplayInfo::cursorScreenPoint() const {
    const CodecValue reply = co_await call("getCursorScreenPoint");
    co_return point(reply).value_or(QPointF());
}

QCoro::Task<std::vector<DisplayGeometry>> DisplayInfo::allDisplays() const {
    const CodecValue reply = co_await call("getAllDisplays");
    std::vector<DisplayGeometry> displays;
    const CodecValue& list = reply.at("displays");
    // A reply without a list gives an empty vector, not an error.
    if (list.isList()) {
        for (const CodecValue& item : list.toList())
            displays.push_back(display(item));
    }
    co_return displays;
}

QCoro::Task<DisplayGeometry> DisplayInfo::primaryDisplay() const {
    const CodecValue reply = co_await call("getPrimaryDisplay");
    co_return display(reply);
}

} // namespace brindle
