#include "ui/anchored_popup_layout.h"

#include <algorithm>

namespace brindle {

namespace {

qreal clamped(qreal value, qreal low, qreal high) {
    return std::min(std::max(value, low), std::max(low, high));
}

} // namespace

qreal AnchoredPopupLayout::bottomLimit(const QSizeF& screen) const {
    return screen.height() - std::max(screenPadding.bottom(), bottomInset) - kScreenMargin;
}

qreal AnchoredPopupLayout::spaceAbove(const QSizeF& screen) const {
    const qreal top = std::min(anchor.top() - kAnchorGap, bottomLimit(screen));
    return std::max<qreal>(0, top - (screenPadding.top() + kScreenMargin));
}

qreal AnchoredPopupLayout::spaceBelow(const QSizeF& screen) const {
    return std::max<qreal>(0, bottomLimit(screen) - anchor.bottom() - kAnchorGap);
}

AnchoredPopupLayout::CardConstraints
AnchoredPopupLayout::cardConstraints(const QSizeF& screen) const {
    const qreal room =
        screen.width() - screenPadding.left() - screenPadding.right() - 2 * kScreenMargin;
    return {std::min(maxWidth, std::max<qreal>(0, room)),
            std::max(spaceAbove(screen), spaceBelow(screen))};
}

QPointF AnchoredPopupLayout::cardPosition(const QSizeF& screen, const QSizeF& card) const {
    const qreal left = screenPadding.left() + kScreenMargin;
    const qreal x = clamped(anchor.left(), left,
                            screen.width() - screenPadding.right() - card.width() - kScreenMargin);
    const qreal below = spaceBelow(screen);
    const bool above = card.height() > below && spaceAbove(screen) > below;
    const qreal y0 = above
                         ? std::min(anchor.top() - kAnchorGap, bottomLimit(screen)) - card.height()
                         : anchor.bottom() + kAnchorGap;
    const qreal top = screenPadding.top() + kScreenMargin;
    return {x, clamped(y0, top, bottomLimit(screen) - card.height())};
}

bool AnchoredPopupLayout::needsRelayout(const AnchoredPopupLayout& previous) const {
    return anchor != previous.anchor || !(maxWidth == previous.maxWidth) ||
           screenPadding != previous.screenPadding || !(bottomInset == previous.bottomInset);
}

} // namespace brindle
