#pragma once

#include <optional>

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <qcoro/qcorotask.h>

#include "base/plugin_channel_client.h"

namespace brindle {

// The main window, through the window-manager plugin: the app's only way to move,
// size, title and show it. Sizes and positions are logical pixels and travel with the
// device pixel ratio of the app's view.
class WindowManager : public PluginChannelClient {
public:
    explicit WindowManager(brindle::engine::Messenger* messenger = nullptr);

    QCoro::Task<> ensureInitialized() const;
    QCoro::Task<> waitUntilReadyToShow() const;
    QCoro::Task<bool> isFullScreen() const;
    QCoro::Task<> setFullScreen(bool on) const;
    QCoro::Task<bool> isMaximized() const;
    QCoro::Task<> unmaximize() const;
    QCoro::Task<bool> isMinimized() const;
    QCoro::Task<> restore() const;
    QCoro::Task<QRectF> getBounds() const;
    // Never animated; what is not given stays as it is.
    QCoro::Task<> setBounds(std::optional<QPointF> position, std::optional<QSizeF> size) const;
    QCoro::Task<> setMinimumSize(QSizeF size) const;
    QCoro::Task<> setBackgroundColor(QColor color) const;
    QCoro::Task<> setTitle(const QString& title) const;
    // As the active window unless `inactive`.
    QCoro::Task<> show(bool inactive = false) const;
    QCoro::Task<> focus() const;
    QCoro::Task<bool> isFocused() const;

private:
    QCoro::Task<> command(const char* method,
                          brindle::engine::CodecValue::Map arguments = {}) const;
    static double devicePixelRatio();
    static brindle::engine::CodecValue::Map ratioArguments();
};

} // namespace brindle
