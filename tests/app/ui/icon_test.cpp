/*
 * Checks the glyph table and what is drawn from it by walking Icon::all() and rendering each
 * entry. Outlines are tested for fitting their box, pixmaps for having ink, and right-to-left
 * pixmaps against the left-to-right ones. The last test compares a QIcon with the pixmap drawn
 * directly, then looks at its disabled look. Two pixel helpers carry the comparisons, and both
 * read alpha alone, so colour plays no part in them.
 */
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include "ui/icon.h"

using namespace brindle;

namespace {

// Counts every pixel with any alpha at all, so faint antialiased edges count as much as solid ink.
int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// Antialiased edges may round apart by a step where a shape is drawn mirrored.
bool sameImage(const QImage& a, const QImage& b) {
    // Sizes are compared first because the loops below read both images by a's coordinates.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The step is 8 out of 255: alphas 120 and 128 still match, 120 and 129 do not. Colour
            // is not looked at, which is enough here because both sides are drawn in black.
            if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 8)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(IconTable, EveryGlyphResolvesToADrawnGlyphOfTheBundledFont) {
    const QList<Glyph>& glyphs = Icon::all();
    // Every enumerator has exactly one row.
    EXPECT_EQ(glyphs.size(), static_cast<int>(Glyph::nextPage) + 1);
    // The size alone would also match if one glyph were listed twice and another left out; the set
    // drops duplicates and shows that up. The count above relies on nextPage being the last
    // enumerator, so a glyph added after it changes that line too.
    EXPECT_EQ(QSet<Glyph>(glyphs.begin(), glyphs.end()).size(), glyphs.size());
    for (const Glyph glyph : glyphs) {
        SCOPED_TRACE(Icon::fontName(glyph).toStdString());
        EXPECT_NE(Icon::codePoint(glyph), 0u);
        const QPainterPath outline = Icon::outline(glyph, 24);
        // An empty outline has an empty bounding rectangle, which would pass the four edge checks
        // below, so the test stops here instead.
        ASSERT_FALSE(outline.isEmpty());
        const QRectF bounds = outline.boundingRect();
        // The 0.01 on each side leaves room for rounding when the outline is scaled to 24.
        EXPECT_GE(bounds.left(), -0.01);
        EXPECT_GE(bounds.top(), -0.01);
        EXPECT_LE(bounds.right(), 24.01);
        EXPECT_LE(bounds.bottom(), 24.01);
        // Drawn, and well inside its box rather than a sliver at an edge.
        const QImage image = Icon::pixmap(glyph, 24, Qt::black).toImage();
        // More than 24 of the 576 pixels must be inked, roughly one in 24.
        EXPECT_GT(inkedPixels(image), 24);
        EXPECT_GT(bounds.width() * bounds.height(), 24.0);
    }
}

TEST(IconTable, OnlyArrowsAlongTheTextTurnRoundInRightToLeft) {
    for (const Glyph glyph : Icon::all()) {
        SCOPED_TRACE(Icon::fontName(glyph).toStdString());
        const QImage leftToRight = Icon::pixmap(glyph, 32, Qt::black).toImage();
        const QImage rightToLeft = Icon::pixmap(glyph, 32, Qt::black, 1, Qt::RightToLeft).toImage();
        // Glyphs that mirror are compared with the tolerance of sameImage, since the flip happens
        // before rasterising on one side and after it on the other. The rest must match pixel for
        // pixel.
        if (Icon::mirrorsInRightToLeft(glyph))
            EXPECT_TRUE(sameImage(rightToLeft, leftToRight.mirrored(true, false)));
        else
            EXPECT_EQ(rightToLeft, leftToRight);
    }
    // The loop follows whatever the flag says and would also pass if no glyph mirrored, so two
    // that must mirror are named here.
    EXPECT_TRUE(Icon::mirrorsInRightToLeft(Glyph::send));
    EXPECT_TRUE(Icon::mirrorsInRightToLeft(Glyph::arrowForward));
}

TEST(IconTable, QIconDrawsTheGlyphAndGreysItWhenDisabled) {
    const QIcon icon = iconFor(Glyph::inbox, Qt::black);
    const QImage normal = icon.pixmap(QSize(20, 20), 2.0).toImage();
    // QImage sizes are in device pixels: 20 logical pixels at a ratio of 2.0 give 40.
    EXPECT_EQ(normal.size(), QSize(40, 40));
    EXPECT_EQ(normal, Icon::pixmap(Glyph::inbox, 20, Qt::black, 2.0).toImage());
    const QImage disabled = icon.pixmap(QSize(20, 20), 1.0, QIcon::Disabled).toImage();
    // Finds the most opaque pixel of the disabled icon. It must be above 0, so that something is
    // drawn, and below 128, so that even solid ink is under half opacity.
    int strongest = 0;
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x)
            strongest = std::max(strongest, qAlpha(disabled.pixel(x, y)));
    }
    EXPECT_GT(strongest, 0);
    EXPECT_LT(strongest, 128);
}
