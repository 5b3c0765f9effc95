/*
 * Draws the box, its tick and the hover fill by hand in a fixed square. Painting only reads
 * isChecked(), and since a click does not change that, the owner has to call setChecked once its
 * state has changed.
 */
#include "mailbox/views/mail_checkbox.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/app_theme.h"
#include "ui/kit_style.h"

namespace brindle {

MailCheckbox::MailCheckbox(const QString& key, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(key);
    // Without this setChecked would have no effect, even though clicks do not toggle the box.
    setCheckable(true);
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void MailCheckbox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverFill());
        painter.drawRoundedRect(rect(), 6, 6);
    }
    // A usual box is 18 across; this one is drawn at 0.9 of it.
    constexpr qreal kBox = 18 * 0.9;
    const QRectF box(QPointF((width() - kBox) / 2, (height() - kBox) / 2), QSizeF(kBox, kBox));
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::accent());
        painter.drawRoundedRect(box, 3, 3);
        // The tick's points are fractions of the box, so it scales along with kBox.
        QPainterPath tick;
        tick.moveTo(box.left() + kBox * 0.24, box.top() + kBox * 0.52);
        tick.lineTo(box.left() + kBox * 0.43, box.top() + kBox * 0.70);
        tick.lineTo(box.left() + kBox * 0.77, box.top() + kBox * 0.32);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(KitStyle::mutedText(), 1.4));
        painter.setBrush(Qt::white);
        // The inset is half the 1.4 pen width, so the outline's outer edge matches the filled box
        // and the size does not jump on checking.
        painter.drawRoundedRect(box.adjusted(0.7, 0.7, -0.7, -0.7), 3, 3);
    }
}

} // namespace brindle
