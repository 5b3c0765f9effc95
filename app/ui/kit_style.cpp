#include "ui/kit_style.h"

#include <cmath>

#include "core/app_theme.h"

QFont KitStyle::font(qreal pixelSize, QFont::Weight weight) {
    QFont font = AppTheme::font();
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(weight);
    return font;
}
