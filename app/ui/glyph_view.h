#pragma once

#include <QColor>
#include <QWidget>

#include "ui/icon.h"

namespace brindle {

// One glyph of the icon table in a square box, in the widget's text direction.
class GlyphView : public QWidget {
    Q_OBJECT

public:
    GlyphView(Glyph glyph, int size, const QColor& color, QWidget* parent = nullptr);

    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_glyph;
    int m_size;
    QColor m_color;
};

} // namespace brindle
