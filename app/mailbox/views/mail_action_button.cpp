/*
 * Paints a flat text button whose width follows its translated label. sizeHint and paintEvent
 * share the padding and chevron sizes and have to change together, or the label is elided at its
 * own preferred width. A new label or a locale change renews both the geometry and the picture,
 * while hovering only repaints.
 */
#include "mailbox/views/mail_action_button.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

#include "i18n/translate.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kHeight = 34;
constexpr int kPadding = 10;
constexpr int kChevron = 18;

} // namespace

MailActionButton::MailActionButton(const QString& label, bool chevron, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_chevron(chevron) {
    setFont(KitStyle::font(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab but not by a click; a clicked button would otherwise keep the fill that
    // paintEvent draws for focus.
    setFocusPolicy(Qt::TabFocus);
}

void MailActionButton::setLabel(const QString& label) {
    if (label == m_label)
        return;
    m_label = label;
    updateGeometry();
    update();
}

QString MailActionButton::shownLabel() const {
    return translate(this, m_label);
}

QSize MailActionButton::sizeHint() const {
    // Rounded up: a label given its rounded-down width would be elided.
    const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(shownLabel())) + 1;
    return {2 * kPadding + text + (m_chevron ? kChevron + 2 : 0), kHeight};
}

void MailActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool active = isEnabled();
    if (active && (underMouse() || isDown() || hasFocus())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(KitStyle::hoverFill());
        painter.drawRoundedRect(rect(), 8, 8);
    }
    const QColor color = active ? KitStyle::secondaryText() : KitStyle::disabledText();
    QRect text = rect().adjusted(kPadding, 0, -kPadding, 0);
    if (m_chevron) {
        // QRect::right() is the last pixel inside, hence the + 1. At a width of 72 the content
        // runs from 10 to 61, the arrow from 44 to 61, and the label keeps 10 to 42.
        const QRect arrow(text.right() - kChevron + 1, (height() - kChevron) / 2, kChevron,
                          kChevron);
        Icon::paint(painter, arrow, Glyph::expandMore, color);
        text.setRight(arrow.left() - 2);
    }
    painter.setPen(color);
    // Eliding matters only when the layout gives less than the size hint.
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading,
                     fontMetrics().elidedText(shownLabel(), Qt::ElideRight, text.width()));
}

void MailActionButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        updateGeometry();
        update();
    }
}

// The fill depends on underMouse(), so entering and leaving each ask for a repaint.
void MailActionButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void MailActionButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace brindle
