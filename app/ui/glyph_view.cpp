/*
 * Shows a single glyph in a fixed square and repaints when its glyph or colour is replaced.
 */
#include "ui/glyph_view.h"

#include <QPainter>

namespace brindle {

GlyphView::GlyphView(Glyph glyph, int size, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_glyph(glyph)
    , m_size(size)
    , m_color(color) {
    setFixedSize(size, size);
    // Lets clicks reach the widget underneath, such as a button that holds this view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphView::setGlyph(Glyph glyph) {
    m_glyph = glyph;
    update();
}

void GlyphView::setColor(const QColor& color) {
    m_color = color;
    update();
}

void GlyphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Icon::paint(painter, rect(), m_glyph, m_color, layoutDirection());
}

} // namespace brindle
