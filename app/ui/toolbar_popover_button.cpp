#include "ui/toolbar_popover_button.h"

#include <QAbstractButton>
#include <QHBoxLayout>

#include "ui/overlay_route.h"
#include "ui/popover_card.h"

namespace brindle {

ToolbarPopoverButton::ToolbarPopoverButton(QAbstractButton* trigger, QWidget* parent)
    : QWidget(parent)
    , m_trigger(trigger) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_trigger);
    connect(m_trigger, &QAbstractButton::clicked, this, &ToolbarPopoverButton::openPopover);
}

void ToolbarPopoverButton::setLabel(const QString& label) {
    m_trigger->setToolTip(label);
}

void ToolbarPopoverButton::setPopoverEnabled(bool enabled) {
    m_trigger->setEnabled(enabled);
}

OverlayRoute* ToolbarPopoverButton::route() const {
    return m_route;
}

void ToolbarPopoverButton::openPopover() {
    if (m_open || !m_builder || !m_trigger->isEnabled())
        return;
    QWidget* host = window();
    auto* route = new OverlayRoute(host);
    route->setObjectName(QStringLiteral("toolbar-popover-route"));
    QPointer<OverlayRoute> guard(route);
    QWidget* content = m_builder([guard](bool result) {
        if (guard)
            guard->close(result);
    });
    if (!content) {
        delete route;
        return;
    }
    content->setParent(route);
    m_route = route;
    m_open = true;
    m_lastScreen = {};
    // The card may outlive the button: it then stays where it was.
    route->setPageLayout([self = QPointer(this), content](OverlayRoute& shown) {
        if (self)
            self->placeCard(shown, content);
    });
    if (auto* popover = qobject_cast<PopoverCard*>(content)) {
        // A card whose content grows or shrinks is placed again at its new size.
        connect(popover, &PopoverCard::contentChanged, this, [this, guard, content] {
            if (guard)
                placeCard(*guard, content, true);
        });
    }
    connect(route, &OverlayRoute::closed, this, [this](const QVariant& result) {
        m_open = false;
        Q_EMIT openChanged(false);
        if (result.toBool() && m_afterClose)
            m_afterClose();
    });
    route->open();
    Q_EMIT openChanged(true);
}

void ToolbarPopoverButton::placeCard(OverlayRoute& route, QWidget* content, bool force) {
    const QPoint topLeft = m_trigger->mapTo(route.parentWidget(), QPoint(0, 0));
    const AnchoredPopupLayout layout{QRectF(topLeft, QSizeF(m_trigger->size())), m_maxCardWidth,
                                     QMarginsF(), 0};
    if (!force && route.size() == m_lastScreen && !layout.needsRelayout(m_lastLayout))
        return;
    m_lastLayout = layout;
    m_lastScreen = route.size();
    const QSizeF screen(route.size());
    const auto constraints = layout.cardConstraints(screen);
    const int width = static_cast<int>(constraints.width);
    const int maxHeight = static_cast<int>(constraints.maxHeight);
    QSize card;
    auto* popover = qobject_cast<PopoverCard*>(content);
    if (popover) {
        card = popover->cardSizeFor(width, maxHeight);
    } else {
        const int wanted = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                        : content->sizeHint().height();
        card = {width, std::min(wanted, maxHeight)};
    }
    const QRect placed(layout.cardPosition(screen, QSizeF(card)).toPoint(), card);
    if (popover)
        popover->setCardGeometry(placed);
    else
        content->setGeometry(placed);
    content->show();
}

} // namespace brindle
