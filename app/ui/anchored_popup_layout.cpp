#include "ui/anchored_popup_layout.h"

#include <algorithm>

namespace brindle {

namespace {

qreal clamped(qreal value, qreal low, qreal high) {
    return std::min(std::max(value, low), std::max(low, high));
}

} // namespace

qreal AnchoredPopupLayout::bottomLimit(const QSizeF& screen) const {
    return screen.height() - std::max(screenPadding.bottom(), bottomInset) - screenMargin;
}

qreal AnchoredPopupLayout::spaceAbove(const QSizeF& screen) const {
    const qreal top = std::min(anchor.top() - anchorGap, bottomLimit(screen));
    return std::max<qreal>(0, top - (screenPadding.top() + screenMargin));
}

qreal AnchoredPopupLayout::spaceBelow(const QSizeF& screen) const {
    return std::max<qreal>(0, bottomLimit(screen) - anchor.bottom() - anchorGap);
}

AnchoredPopupLayout::CardConstraints
AnchoredPopupLayout::cardConstraints(const QSizeF& screen) const {
    const qreal room =
        screen.width() - screenPadding.left() - screenPadding.right() - 2 * screenMargin;
    return {std::min(maxWidth, std::max<qreal>(0, room)),
            std::max(spaceAbove(screen), spaceBelow(screen))};
}

QPointF AnchoredPopupLayout::cardPosition(const QSizeF& screen, const QSizeF& card) const {
    const qreal left = screenPadding.left() + screenMargin;
    const qreal x = clamped(anchor.left(), left,
                            screen.width() - screenPadding.right() - card.width() - screenMargin);
    const qreal below = spaceBelow(screen);
    const bool above = card.height() > below && spaceAbove(screen) > below;
    const qreal y0 = above ? std::min(anchor.top() - anchorGap, bottomLimit(screen)) - card.height()
                           : anchor.bottom() + anchorGap;
    const qreal top = screenPadding.top() + screenMargin;
    return {x, clamped(y0, top, bottomLimit(screen) - card.height())};
}

bool AnchoredPopupLayout::needsRelayout(const AnchoredPopupLayout& previous) const {
    return anchor != previous.anchor || !(maxWidth == previous.maxWidth) ||
           screenPadding != previous.screenPadding || !(bottomInset == previous.bottomInset);
}

} // namespace brindle
