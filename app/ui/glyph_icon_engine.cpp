/*
 * Lets a QIcon draw a vector glyph afresh at each requested size. paint() draws with the caller's
 * painter, while pixmap() goes through scaledPixmap() at scale 1; both ways end in Icon::paint()
 * with the colour from colorFor().
 */
#include "ui/glyph_icon_engine.h"

#include <QPainter>

namespace brindle {

GlyphIconEngine::GlyphIconEngine(Glyph glyph, const QColor& color, Qt::LayoutDirection direction)
    : m_glyph(glyph)
    , m_color(color)
    , m_direction(direction) {}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    Icon::paint(*painter, rect, m_glyph, colorFor(mode), m_direction);
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                      qreal scale) {
    // QIcon hands over the size in device pixels.
    QPixmap pixmap(size);
    // From here the painter works in logical units, so the size is divided by the scale below: 48
    // pixels at scale 2 are drawn as a box of 24.
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Icon::paint(painter, QRectF(QPointF(0, 0), QSizeF(size) / scale), m_glyph, colorFor(mode),
                m_direction);
    return pixmap;
}

QIconEngine* GlyphIconEngine::clone() const {
    return new GlyphIconEngine(m_glyph, m_color, m_direction);
}

QString GlyphIconEngine::key() const {
    return QStringLiteral("brindle-glyph");
}

QColor GlyphIconEngine::colorFor(QIcon::Mode mode) const {
    if (mode != QIcon::Disabled)
        return m_color;
    QColor faded = m_color;
    // Fades in proportion to the colour's own alpha, so one at 0.5 drops to 0.19.
    faded.setAlphaF(m_color.alphaF() * 0.38);
    return faded;
}

} // namespace brindle
