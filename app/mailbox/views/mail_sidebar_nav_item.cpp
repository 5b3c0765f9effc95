/*
 * Draws a sidebar entry whose look blends between rest and hover by the progress of a
 * HoverAnimation, while selection overrides the blend with fixed colours. paintEvent reads that
 * progress together with the rail and selected flags and draws shadow, ground, icon and label in
 * that order. The label is kept as source text, and retranslate() derives the shown text,
 * accessible name and tooltip from it.
 */
#include "mailbox/views/mail_sidebar_nav_item.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include "i18n/translate.h"
#include "ui/app_theme.h"
#include "ui/cubic_easing.h"
#include "ui/drop_shadow.h"
#include "ui/hover_animation.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kFullHeight = 44;
constexpr int kRailHeight = 52;
constexpr int kHoverMs = 180;
// A share of the height, not pixels: an entry 44 high rises by 1.1 at full hover.
constexpr qreal kLift = 0.025;
constexpr qreal kRadius = 10;
constexpr int kIconSize = 20;

} // namespace

MailSidebarNavItem::MailSidebarNavItem(Glyph glyph, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_glyph(glyph)
    , m_label(label)
    , m_hover(new HoverAnimation(this, kHoverMs, cubicEasing(0, 0, 0.58, 1))) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    retranslate();
}

void MailSidebarNavItem::setRail(bool rail) {
    if (rail == m_rail)
        return;
    m_rail = rail;
    // The tooltip depends on the rail, and the size hint does too, hence the geometry update that
    // follows.
    retranslate();
    updateGeometry();
    update();
}

void MailSidebarNavItem::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

bool MailSidebarNavItem::isHovered() const {
    return m_hover->isHovered();
}

QSize MailSidebarNavItem::sizeHint() const {
    return m_rail ? QSize(kRailHeight, kRailHeight) : QSize(200, kFullHeight);
}

QSize MailSidebarNavItem::minimumSizeHint() const {
    return m_rail ? sizeHint() : QSize(kIconSize + 24, kFullHeight);
}

void MailSidebarNavItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal hover = m_hover->progress();
    // Only an entry that is not selected rises.
    const qreal lift = m_selected ? 0 : hover * kLift * height();
    // The 2 pixel inset leaves room for the rise: at full hover the top edge sits at 0.9, still
    // inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(2, 2, -2, -2).translated(0, -lift);
    const qreal shade = m_selected ? 1.0 : hover;
    if (shade > 0) {
        // The shadow's opacity follows the hover, with alpha 14 halfway and 28 when selected.
        QColor shadow(0x1F, 0x29, 0x37, static_cast<int>(28 * shade));
        DropShadow::forElevation(2, shadow).paint(painter, shape, kRadius);
    }
    // At rest an unselected entry paints no ground, so whatever lies behind shows through.
    if (m_selected || shade > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected ? KitStyle::selectedFill()
                                    : KitStyle::mix(Qt::white, KitStyle::hoverFill(), hover));
        painter.drawRoundedRect(shape, kRadius, kRadius);
    }
    const QColor ink = m_selected
                           ? AppTheme::accent()
                           : KitStyle::mix(KitStyle::secondaryText(), AppTheme::accent(), hover);
    if (m_rail) {
        const QRectF box(shape.center().x() - kIconSize / 2.0, shape.center().y() - kIconSize / 2.0,
                         kIconSize, kIconSize);
        Icon::paint(painter, box, m_glyph, ink, layoutDirection());
        return;
    }
    // Rounded to whole pixels, so icon and text move by a full pixel while the ground glides. At a
    // width of 200 the content starts at 14 and the text at 46, the same offsets the folder rows
    // use.
    const QRect content =
        QStyle::visualRect(layoutDirection(), rect(), shape.toRect().adjusted(12, 0, -12, 0));
    const QRect icon = QStyle::visualRect(
        layoutDirection(), content,
        QRect(content.left(), content.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize));
    Icon::paint(painter, icon, m_glyph, ink, layoutDirection());
    const QRect textBox =
        QStyle::visualRect(layoutDirection(), content,
                           QRect(content.left() + kIconSize + 12, content.top(),
                                 content.width() - kIconSize - 12, content.height()));
    painter.setFont(KitStyle::font(14, m_selected ? QFont::Bold : QFont::Medium));
    painter.setPen(ink);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void MailSidebarNavItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void MailSidebarNavItem::retranslate() {
    // Translates from the stored source each time, so a second language change does not start from
    // an already translated text.
    const QString shown = translate(this, m_label);
    setText(shown);
    setAccessibleName(shown);
    setToolTip(m_rail ? shown : QString());
}

} // namespace brindle
