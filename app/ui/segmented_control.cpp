#include "ui/segmented_control.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

#include "i18n/translate.h"
#include "ui/app_theme.h"
#include "ui/cubic_easing.h"
#include "ui/drop_shadow.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kControlHeight = 40;
constexpr int kInset = 4;
constexpr int kLabelPadding = 16;
const QColor kTrackColor(0xF1, 0xF5, 0xF9);

} // namespace

SegmentedControl::SegmentedControl(QStringList labels, QWidget* parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_slide(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFont(KitStyle::font(13, QFont::DemiBold));
    m_slide->setDuration(180);
    m_slide->setEasingCurve(easeOutCubic());
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_indicator = value.toReal();
        update();
    });
}

void SegmentedControl::setSelectedIndex(int index) {
    if (index < 0 || index >= count() || index == m_selected)
        return;
    m_selected = index;
    m_slide->stop();
    m_slide->setStartValue(m_indicator);
    m_slide->setEndValue(static_cast<qreal>(index));
    m_slide->start();
    update();
}

QRect SegmentedControl::segmentRect(int index) const {
    const int segments = std::max(count(), 1);
    const int inner = width() - 2 * kInset;
    const int left = kInset + inner * index / segments;
    const int right = kInset + inner * (index + 1) / segments;
    const QRect logical(left, kInset, right - left, kControlHeight - 2 * kInset);
    return QStyle::visualRect(layoutDirection(), rect(), logical);
}

QSize SegmentedControl::sizeHint() const {
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(shownLabel(i)));
    return {2 * kInset + count() * (widest + 2 * kLabelPadding), kControlHeight};
}

QSize SegmentedControl::minimumSizeHint() const {
    return {2 * kInset + count() * 2 * kLabelPadding, kControlHeight};
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrackColor);
    painter.drawRoundedRect(QRectF(0, 0, width(), kControlHeight), 10, 10);

    // The pill eases between two neighbouring segments' places.
    const int from = static_cast<int>(std::floor(m_indicator));
    const int to = std::min(from + 1, count() - 1);
    const qreal t = m_indicator - from;
    const QRectF a = segmentRect(from);
    const QRectF b = segmentRect(to);
    const QRectF pill(a.left() + (b.left() - a.left()) * t, a.top(),
                      a.width() + (b.width() - a.width()) * t, a.height());
    DropShadow::forElevation(2, QColor(0x0B, 0x1F, 0x44, 30)).paint(painter, pill, 8);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(pill, 8, 8);

    for (int i = 0; i < count(); ++i) {
        const QRect segment = segmentRect(i);
        painter.setPen(i == m_selected ? AppTheme::accent() : KitStyle::mutedText());
        painter.drawText(
            segment, Qt::AlignCenter,
            fontMetrics().elidedText(shownLabel(i), Qt::ElideRight, segment.width() - 8));
    }
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::accent().lighter(150), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(segmentRect(m_selected)).adjusted(1, 1, -1, -1), 8, 8);
    }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < count(); ++i) {
        if (segmentRect(i).contains(event->position().toPoint())) {
            choose(i);
            return;
        }
    }
}

void SegmentedControl::keyPressEvent(QKeyEvent* event) {
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    if (event->key() == Qt::Key_Left)
        choose(m_selected + (mirrored ? 1 : -1));
    else if (event->key() == Qt::Key_Right)
        choose(m_selected + (mirrored ? -1 : 1));
    else
        QWidget::keyPressEvent(event);
}

void SegmentedControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        updateGeometry();
        update();
    }
}

void SegmentedControl::choose(int index) {
    if (!isEnabled() || index < 0 || index >= count() || index == m_selected)
        return;
    setSelectedIndex(index);
    Q_EMIT segmentChosen(index);
}

QString SegmentedControl::shownLabel(int index) const {
    return translate(this, m_labels.value(index));
}

} // namespace brindle
