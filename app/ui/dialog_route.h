#pragma once

#include <functional>

#include <QMargins>
#include <QSize>

class QWidget;

namespace brindle {

class OverlayRoute;

// Opens `page` as a dialog over `host`: it fades in over `durationMs`, fills the host
// less the insets for its size, and sits on a clear barrier that a click does not
// close (nor does Esc); the page closes it through the returned route.
OverlayRoute* openDialogRoute(QWidget* host, QWidget* page,
                              std::function<QMargins(const QSize& host)> insets,
                              int durationMs = 180);

} // namespace brindle
