#pragma once

#include <QColor>
#include <QIconEngine>

#include "ui/icon.h"

namespace brindle {

// Draws one glyph of the icon table at whatever size and scale a QIcon is asked for.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(Glyph glyph, const QColor& color, Qt::LayoutDirection direction);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QColor colorFor(QIcon::Mode mode) const;

    Glyph m_glyph;
    QColor m_color;
    Qt::LayoutDirection m_direction;
};

} // namespace brindle
