/*
 * Paints a pager button whose fill and text colour ease between three looks: current, enabled and
 * disabled. setCurrent() and a change of the enabled state call animateLook(), which points m_to
 * at the new look and restarts the animation. Each step sets m_progress, and paintEvent() mixes
 * m_from and m_to by it. While current, the button takes neither clicks nor the activating keys.
 */
#include "ui/page_number_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "i18n/translate.h"
#include "ui/app_theme.h"
#include "ui/cubic_easing.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kMinimumSide = 36;
constexpr int kLabelPadding = 10;

} // namespace

PageNumberButton::PageNumberButton(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_animation(new QVariantAnimation(this)) {
    setFont(KitStyle::font(13, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(easeOutCubic());
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
    // Both ends are equal, so the first paint shows the look at once, with no fade.
    m_from = m_to = targetLook();
}

void PageNumberButton::setLabel(const QString& label) {
    if (label == m_label)
        return;
    m_label = label;
    updateGeometry();
    update();
}

void PageNumberButton::setCurrent(bool current) {
    // The navigator calls this for each page button at each rebuild; unchanged ones must not
    // restart their fade.
    if (current == m_current)
        return;
    m_current = current;
    setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
    animateLook();
}

QSize PageNumberButton::sizeHint() const {
    const int text = fontMetrics().horizontalAdvance(translate(this, m_label));
    // A 10 px label gives 30 and is raised to 36; a 30 px label gives 50.
    return {std::max(kMinimumSide, text + 2 * kLabelPadding), kMinimumSide};
}

void PageNumberButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = KitStyle::mix(m_from.fill, m_to.fill, m_progress);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    if (hasFocus() && !m_current) {
        painter.setPen(QPen(AppTheme::accent().lighter(150), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
    }
    painter.setPen(KitStyle::mix(m_from.text, m_to.text, m_progress));
    painter.drawText(rect(), Qt::AlignCenter, translate(this, m_label));
}

bool PageNumberButton::hitButton(const QPoint& position) const {
    return !m_current && QAbstractButton::hitButton(position);
}

void PageNumberButton::keyPressEvent(QKeyEvent* event) {
    // hitButton() only stops the mouse, so the keys are held off here; accepting them keeps them
    // from going on to the parent.
    if (m_current && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                      event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PageNumberButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        animateLook();
    else if (event->type() == QEvent::LocaleChange)
        updateGeometry();
}

PageNumberButton::Look PageNumberButton::targetLook() const {
    // Tested before the enabled state, so a disabled current button keeps the accent.
    if (m_current)
        return {AppTheme::accent(), Qt::white};
    if (isEnabled())
        return {Qt::transparent, KitStyle::secondaryText()};
    return {Qt::transparent, KitStyle::disabledText()};
}

void PageNumberButton::animateLook() {
    // The mix on screen becomes the new start, so a change in mid-fade doesn't jump; it has to be
    // read before m_to and m_progress are overwritten.
    m_from = {KitStyle::mix(m_from.fill, m_to.fill, m_progress),
              KitStyle::mix(m_from.text, m_to.text, m_progress)};
    m_to = targetLook();
    m_progress = 0;
    m_animation->stop();
    m_animation->start();
    update();
}

} // namespace brindle
