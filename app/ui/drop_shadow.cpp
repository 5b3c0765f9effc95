/*
 * Renders a blurred rounded rectangle once per size, radius, blur and colour, keeps it in the
 * global pixmap cache and draws it at the shape's offset position. The shape is first drawn as an
 * alpha mask with room around it, blurred, then tinted. The same rounded-up blur gives the mask's
 * room, the reported margins and the drawing position, so these must change together.
 */
#include "ui/drop_shadow.h"

#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

namespace brindle {

namespace {

int reach(qreal blur) {
    return static_cast<int>(std::ceil(std::max<qreal>(blur, 0)));
}

// One pass of a running-sum box blur over rows (or columns) of an alpha image.
void boxBlur(QImage& image, int radius, bool horizontal) {
    if (radius <= 0)
        return;
    const int lines = horizontal ? image.height() : image.width();
    const int length = horizontal ? image.width() : image.height();
    // The blur writes back into the image, so each line is copied first; otherwise later sums
    // would read values already blurred.
    std::vector<uchar> source(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> uchar& {
            return horizontal ? image.scanLine(line)[i] : image.scanLine(i)[line];
        };
        for (int i = 0; i < length; ++i)
            source[static_cast<size_t>(i)] = at(i);
        // Pixels beyond the ends count as clear, which lets the shadow fade out at the image's
        // edge.
        auto sample = [&](int i) {
            return i < 0 || i >= length ? 0 : int(source[static_cast<size_t>(i)]);
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += sample(i);
        for (int i = 0; i < length; ++i) {
            at(i) = static_cast<uchar>(sum / window);
            // Slides the window by one pixel instead of summing it anew: with radius 1, going from
            // pixel 2 to 3 adds pixel 4 and drops pixel 1.
            sum += sample(i + radius + 1) - sample(i - radius);
        }
    }
}

// Three box blurs come close to a Gaussian of sigma = blur / 2.
QImage blurredShape(QSize shape, qreal radius, qreal blur) {
    const int margin = reach(blur);
    // A 100 by 50 shape with a blur of 24 gets an image of 148 by 98.
    QImage image(shape + QSize(2 * margin, 2 * margin), QImage::Format_Alpha8);
    image.fill(0);
    {
        // The block ends the painter before the blur works on the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(QPointF(margin, margin), QSizeF(shape)), radius, radius);
    }
    const qreal sigma = blur / 2;
    // Picks the box radius whose three passes add up to the variance of sigma: a blur of 24 gives
    // sigma 12 and a radius of 11.51, rounded to 12.
    const int box = static_cast<int>(std::round((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(image, box, true);
        boxBlur(image, box, false);
    }
    return image;
}

} // namespace

DropShadow DropShadow::forElevation(qreal elevation, const QColor& color) {
    return {color, elevation * 1.5, QPointF(0, elevation / 2)};
}

// An offset takes room from one side and gives it to the other, never going below zero: blur 15
// with offset (0, 5) gives 15 left and right, 10 above and 20 below.
QMargins DropShadow::margins() const {
    const qreal spread = reach(blur);
    auto side = [spread](qreal shift) {
        return static_cast<int>(std::ceil(std::max<qreal>(0, spread + shift)));
    };
    return {side(-offset.x()), side(-offset.y()), side(offset.x()), side(offset.y())};
}

void DropShadow::paint(QPainter& painter, const QRectF& shape, qreal cornerRadius) const {
    if (color.alpha() == 0 || shape.isEmpty())
        return;
    const QSize size = shape.size().toSize();
    // The offset is left out of the key because it only moves the finished pixmap.
    const QString key = QStringLiteral("drop-shadow:%1x%2:%3:%4:%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(cornerRadius)
                            .arg(blur)
                            .arg(color.rgba(), 0, 16);
    QPixmap shadow;
    if (!QPixmapCache::find(key, &shadow)) {
        QImage alpha = blurredShape(size, cornerRadius, blur);
        QImage tinted(alpha.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(Qt::transparent);
        QPainter tint(&tinted);
        tint.drawImage(0, 0, alpha);
        // SourceIn keeps the mask's alpha and replaces its colour, scaled by the colour's own
        // alpha.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), color);
        tint.end();
        shadow = QPixmap::fromImage(tinted);
        QPixmapCache::insert(key, shadow);
    }
    const int margin = reach(blur);
    // The pixmap includes the margin, so it starts that far up and left of the shifted shape.
    painter.drawPixmap(shape.topLeft() + offset - QPointF(margin, margin), shadow);
}

} // namespace brindle
