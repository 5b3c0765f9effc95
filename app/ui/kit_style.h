#pragma once

#include <QColor>
#include <QFont>

namespace brindle {

// Type and the colours of the widget kit beyond the app theme's: greys of text and
// controls and the pale fills of selection and hover.
struct KitStyle {
    // The app's family at a pixel size (rounded to whole pixels) and weight.
    static QFont font(qreal pixelSize, QFont::Weight weight = QFont::Normal);
    // The colour `t` of the way from `from` to `to`, for animated changes of look.
    static QColor mix(const QColor& from, const QColor& to, qreal t);

    static QColor text() { return QColor(0x1F, 0x29, 0x37); }
    static QColor secondaryText() { return QColor(0x46, 0x59, 0x77); }
    static QColor mutedText() { return QColor(0x71, 0x81, 0x9A); }
    static QColor disabledText() { return QColor(0xB0, 0xBA, 0xCB); }
    static QColor selectedFill() { return QColor(0xED, 0xF4, 0xFF); }
    static QColor hoverFill() { return QColor(0xF5, 0xF8, 0xFD); }
    static QColor outline() { return QColor(0xDD, 0xE6, 0xF2); }
    static QColor darkSurface() { return QColor(0x1F, 0x29, 0x37); }
};

} // namespace brindle
