#include "signin/auth_brand_badge.h"

#include <QPainter>

#include "ui/app_theme.h"
#include "ui/kit_style.h"

namespace brindle {

AuthBrandBadge::AuthBrandBadge(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("auth-brand-badge"));
    setAccessibleName(QStringLiteral("BRINDLE"));
    setFixedHeight(26);
    QFont font = KitStyle::font(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    setFont(font);
    setFixedWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("BRINDLE")) + 44);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AuthBrandBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(0xCF, 0xE0, 0xFF));
    painter.setBrush(QColor(0xED, 0xF4, 0xFF));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QPointF dot(15, height() / 2.0);
    QRadialGradient glow(dot, 7);
    glow.setColorAt(0, QColor(0x2F, 0x6D, 0xF6, 110));
    glow.setColorAt(1, QColor(0x2F, 0x6D, 0xF6, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(dot, 7, 7);
    painter.setBrush(AppTheme::accent());
    painter.drawEllipse(dot, 3, 3);
    painter.setPen(AppTheme::accent());
    painter.drawText(rect().adjusted(26, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("BRINDLE"));
}

} // namespace brindle
