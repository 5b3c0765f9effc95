/*
 * Wraps a page in an overlay route, which becomes its parent and lays it out from the current
 * size.
 */
#include "ui/dialog_route.h"

#include <QWidget>

#include "ui/overlay_route.h"

namespace brindle {

OverlayRoute* openDialogRoute(QWidget* host, QWidget* page,
                              std::function<QMargins(const QSize&)> insets, int durationMs) {
    auto* route = new OverlayRoute(host);
    route->setObjectName(QStringLiteral("dialog-route"));
    route->setDismissible(false);
    route->setTransition(durationMs, QEasingCurve::OutCubic);
    page->setParent(route);
    // The insets are recomputed on each layout call; without an insets function the page fills the
    // route.
    route->setPageLayout([page, insets = std::move(insets)](OverlayRoute& shown) {
        page->setGeometry(shown.rect().marginsRemoved(insets ? insets(shown.size()) : QMargins()));
    });
    page->show();
    route->open();
    return route;
}

} // namespace brindle
