#include "ui/back_navigation_guard.h"

#include <QApplication>
#include <QInputMethod>
#include <QVBoxLayout>

namespace brindle {

BackNavigationGuard::BackNavigationGuard(QWidget* child, std::function<bool()> allowPop,
                                         std::function<void()> onBlockedBack,
                                         std::function<bool()> isActive, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_allowPop(std::move(allowPop))
    , m_onBlockedBack(std::move(onBlockedBack))
    , m_isActive(std::move(isActive)) {
    setObjectName(QStringLiteral("back-navigation-guard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

BackNavigationGuard::~BackNavigationGuard() {
    if (m_route)
        m_route->removePopEntry(this);
}

bool BackNavigationGuard::isGuardActive() const {
    return !m_isActive || m_isActive();
}

bool BackNavigationGuard::canPop() const {
    return !isGuardActive() || !m_allowPop || m_allowPop();
}

void BackNavigationGuard::popInvoked(bool didPop) {
    if (didPop || !isGuardActive())
        return;
    if (m_route && !m_route->isCurrent())
        return;
    // The panel of an on-screen keyboard closes with the focus.
    if (QGuiApplication::inputMethod()->isVisible()) {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        return;
    }
    if (!canPop() && m_onBlockedBack)
        m_onBlockedBack();
}

void BackNavigationGuard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PageRoute* route = PageRoute::of(this);
    if (route == m_route)
        return;
    if (m_route)
        m_route->removePopEntry(this);
    m_route = route;
    if (m_route)
        m_route->addPopEntry(this);
}

} // namespace brindle
