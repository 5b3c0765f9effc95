#pragma once

#include <optional>
#include <vector>

#include <QPointF>
#include <QSizeF>
#include <qcoro/qcorotask.h>

#include "base/plugin_channel_client.h"

namespace brindle {

// One display in logical pixels: its full size and, when known, its visible area
// (without task bars and docks).
struct DisplayGeometry {
    QSizeF size;
    std::optional<QPointF> visiblePosition;
    std::optional<QSizeF> visibleSize;
};

// The displays and the pointer, through the screen-information plugin.
class DisplayInfo : public PluginChannelClient {
public:
    explicit DisplayInfo(brindle::engine::Messenger* messenger = nullptr);

    QCoro::Task<QPointF> cursorScreenPoint() const;
    QCoro::Task<std::vector<DisplayGeometry>> allDisplays() const;
    QCoro::Task<DisplayGeometry> primaryDisplay() const;
};

} // namespace brindle
