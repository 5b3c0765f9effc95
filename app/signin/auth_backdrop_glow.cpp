#include "signin/auth_backdrop_glow.h"

#include <QPainter>

namespace brindle {

AuthBackdropGlow::AuthBackdropGlow(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("auth-backdrop-glow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kSize, kSize);
}

void AuthBackdropGlow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A radial fade stands in for a blur.
    QRadialGradient light(rect().center(), kSize / 2.0);
    light.setColorAt(0, QColor(0xD6, 0xE6, 0xFF, 200));
    light.setColorAt(0.6, QColor(0xE4, 0xEE, 0xFF, 110));
    light.setColorAt(1, QColor(0xF0, 0xF5, 0xFF, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(rect());
}

} // namespace brindle
