/*
 * Derives the kit's fonts from the app theme's, and blends two colours channel by channel for
 * animated changes of look.
 */
#include "ui/kit_style.h"

#include <cmath>

#include "ui/app_theme.h"

namespace brindle {

QFont KitStyle::font(qreal pixelSize, QFont::Weight weight) {
    QFont font = AppTheme::font();
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(weight);
    return font;
}

// With `t` at 0.5, a clear start and an opaque blue end give the same blue at half alpha. When
// both are clear the hues swap, which alpha 0 hides.
QColor KitStyle::mix(const QColor& start, const QColor& end, qreal t) {
    // A clear end fades the other's hue instead of passing through grey.
    QColor from = start.alpha() == 0 ? end : start;
    QColor to = end.alpha() == 0 ? start : end;
    from.setAlpha(start.alpha());
    to.setAlpha(end.alpha());
    const auto along = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(along(from.redF(), to.redF()), along(from.greenF(), to.greenF()),
                            along(from.blueF(), to.blueF()), along(from.alphaF(), to.alphaF()));
}

} // namespace brindle
