/*
 * Two buttons that paint themselves and report a scaled size, for a parent that positions them by
 * hand. A page button's look hangs on m_t: setCurrent() starts the animation, its ticks write m_t
 * and ask for a repaint, and paintEvent() derives border, text colour and weight from it. The
 * arrow has no such state; it keeps its label untranslated so that a locale change can look it up
 * again.
 */
#include "mailbox/views/mail_list_pager_page.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "i18n/translate.h"
#include "ui/app_theme.h"
#include "ui/cubic_easing.h"
#include "ui/kit_style.h"

namespace brindle {

MailListPagerPage::MailListPagerPage(int page, QWidget* parent)
    : QAbstractButton(parent)
    , m_page(page)
    , m_look(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("mail-list-page-") + QString::number(page));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    m_look->setDuration(kAnimationMs);
    m_look->setEasingCurve(easeOutCubic());
    connect(m_look, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_t = value.toReal();
        update();
    });
}

void MailListPagerPage::setCurrent(bool current) {
    if (current == m_current)
        return;
    m_current = current;
    m_look->stop();
    const qreal target = current ? 1.0 : 0.0;
    // Starting from m_t lets a reversal midway run on without a jump: at 0.4, a page that stops
    // being current eases from 0.4 to 0. A hidden button has nothing to ease and takes the target
    // at once.
    if (isVisible()) {
        m_look->setStartValue(m_t);
        m_look->setEndValue(target);
        m_look->start();
    } else {
        m_t = target;
    }
    update();
}

void MailListPagerPage::setScale(qreal scale) {
    m_scale = scale;
    updateGeometry();
}

QSize MailListPagerPage::sizeHint() const {
    // Measured in bold even when drawn lighter, so the button keeps its width as it becomes
    // current. A number 10 wide gives 26, raised to 32; one 30 wide gives 46, which a scale of 0.5
    // makes 23 by 16.
    const QFont bold = KitStyle::font(14, QFont::Bold);
    const int text = QFontMetrics(bold).horizontalAdvance(QString::number(m_page));
    const int width = std::max(32, text + 16);
    return QSize(qRound(width * m_scale), qRound(32 * m_scale));
}

bool MailListPagerPage::hitButton(const QPoint& position) const {
    // Mouse presses on the current page miss, without disabling it.
    return !m_current && QAbstractButton::hitButton(position);
}

void MailListPagerPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_t;
    QColor light(0xB9, 0xCF, 0xFB);
    light.setAlphaF(t);
    // The hover fill waits until the border has faded out, with t back at 0.
    if (t > 0) {
        painter.setPen(QPen(light, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in, so the 1 wide pen stays inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8 * m_scale,
                                8 * m_scale);
    } else if (underMouse() && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverFill());
        painter.drawRoundedRect(rect(), 8 * m_scale, 8 * m_scale);
    }
    const QColor grey = isEnabled() ? KitStyle::secondaryText() : KitStyle::disabledText();
    painter.setPen(KitStyle::mix(grey, AppTheme::accent(), t));
    // The colour blends with t, but the weight switches once, halfway.
    painter.setFont(KitStyle::font(14 * m_scale, t >= 0.5 ? QFont::Bold : QFont::Medium));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_page));
}

MailListPagerArrow::MailListPagerArrow(const QString& label, Glyph glyph, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_glyph(glyph) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(translate(this, label));
}

void MailListPagerArrow::setScale(qreal scale) {
    m_scale = scale;
    updateGeometry();
}

QSize MailListPagerArrow::sizeHint() const {
    return QSize(qRound(32 * m_scale), qRound(32 * m_scale));
}

void MailListPagerArrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverFill());
        painter.drawRoundedRect(rect(), 8 * m_scale, 8 * m_scale);
    }
    const qreal size = 18 * m_scale;
    // At scale 1 the 18 glyph sits 7 in from the edges of a 32 by 32 button.
    const QRectF box(QPointF((width() - size) / 2, (height() - size) / 2), QSizeF(size, size));
    Icon::paint(painter, box, m_glyph,
                isEnabled() ? KitStyle::secondaryText() : KitStyle::disabledText(),
                layoutDirection());
}

void MailListPagerArrow::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        setToolTip(translate(this, m_label));
}

} // namespace brindle
