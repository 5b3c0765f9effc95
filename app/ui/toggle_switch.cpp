#include "ui/toggle_switch.h"

#include <QPainter>
#include <QPropertyAnimation>

#include "ui/app_theme.h"
#include "ui/drop_shadow.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr qreal kTrackWidth = 40;
constexpr qreal kTrackHeight = 22;
constexpr qreal kThumbInset = 3;
const QColor kOffTrack(0xCB, 0xD5, 0xE1);

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
    , m_slide(new QPropertyAnimation(this, "position", this)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide->setDuration(150);
    m_slide->setEasingCurve(QEasingCurve::InOutCubic);
}

void ToggleSwitch::setScale(qreal scale) {
    m_scale = scale;
    updateGeometry();
    update();
}

QSize ToggleSwitch::sizeHint() const {
    return QSizeF(kTrackWidth * m_scale, kTrackHeight * m_scale).toSize() + QSize(4, 4);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    const QSizeF size(kTrackWidth * m_scale, kTrackHeight * m_scale);
    const QRectF track(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(KitStyle::mix(kOffTrack, AppTheme::accent(), m_position));
    painter.drawRoundedRect(track, radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::accent().lighter(150), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
    const qreal thumb = track.height() - 2 * kThumbInset * m_scale;
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    const qreal travel = track.width() - 2 * kThumbInset * m_scale - thumb;
    const qreal along = (mirrored ? 1 - m_position : m_position) * travel;
    const QRectF knob(track.left() + kThumbInset * m_scale + along,
                      track.top() + kThumbInset * m_scale, thumb, thumb);
    DropShadow{QColor(0, 0, 0, 50), 2, QPointF(0, 1)}.paint(painter, knob, thumb / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}

void ToggleSwitch::checkStateSet() {
    // Set from outside: no slide while the view is first filled.
    m_slide->stop();
    setPosition(isChecked() ? 1 : 0);
}

void ToggleSwitch::nextCheckState() {
    QAbstractButton::nextCheckState();
    slide();
}

void ToggleSwitch::setPosition(qreal position) {
    m_position = position;
    update();
}

void ToggleSwitch::slide() {
    m_slide->stop();
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(isChecked() ? 1.0 : 0.0);
    m_slide->start();
}

} // namespace brindle
