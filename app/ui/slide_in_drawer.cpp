#include "ui/slide_in_drawer.h"

#include <QStyle>
#include <QWidget>

#include "ui/cubic_easing.h"
#include "ui/drawer_panel.h"
#include "ui/overlay_route.h"

namespace brindle {

SlideInDrawer::SlideInDrawer(QWidget* host)
    : QObject(host)
    , m_host(host)
    , m_panel(new DrawerPanel(host)) {
    m_panel->hide();
}

SlideInDrawer::~SlideInDrawer() {
    if (m_route) {
        m_route->setPageLayout({});
        m_route->close();
    }
}

void SlideInDrawer::setContent(QWidget* content) {
    m_panel->setContent(content);
}

QWidget* SlideInDrawer::content() const {
    return m_panel->content();
}

bool SlideInDrawer::isOpen() const {
    return m_route && !m_route->isClosing();
}

void SlideInDrawer::open() {
    if (isOpen() || !m_host)
        return;
    // A drawer still sliding out is left to finish; the panel moves to the new route.
    if (m_route)
        m_route->setPageLayout({});
    auto* route = new OverlayRoute(m_host);
    route->setObjectName(QStringLiteral("drawer-route"));
    route->setBarrierColor(QColor(0x0E, 0x12, 0x1A, 110));
    route->setTransition(kOpenMs, easeOutCubic(), false);
    m_panel->setParent(route);
    m_route = route;
    route->setPageLayout([self = QPointer(this)](OverlayRoute& shown) {
        if (self)
            self->place(shown);
    });
    connect(route, &OverlayRoute::closed, this, [this, route] {
        route->setTransition(kCloseMs, easeOutCubic(), false);
        Q_EMIT openChanged(false);
    });
    connect(route, &OverlayRoute::finished, this, [this, route] {
        if (m_panel->parentWidget() == route)
            takeBack();
    });
    m_panel->show();
    route->open();
    Q_EMIT openChanged(true);
}

void SlideInDrawer::close() {
    if (isOpen())
        m_route->close();
}

void SlideInDrawer::place(OverlayRoute& route) {
    const int outer = m_width + m_panel->shadowWidth();
    const int hidden = -outer;
    const int shown = 0;
    const int x = hidden + static_cast<int>(std::round((shown - hidden) * route.progress()));
    const QRect logical(x, 0, outer, route.height());
    m_panel->setGeometry(QStyle::visualRect(route.layoutDirection(), route.rect(), logical));
}

void SlideInDrawer::takeBack() {
    m_panel->hide();
    m_panel->setParent(m_host);
}

} // namespace brindle
