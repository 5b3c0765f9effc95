/*
 * Draws one menu option as a button and moves the keyboard focus among its siblings. Hover and
 * focus share one look, read from the widget's state at paint time, while the selected mark is
 * fixed at construction. Choosing is left to the button's clicked signal.
 */
#include "ui/dropdown_menu_item.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/app_theme.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kHorizontalPadding = 12;
constexpr int kVerticalPadding = 8;
constexpr int kItemMinimumHeight = 36;

} // namespace

DropdownMenuItem::DropdownMenuItem(const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent)
    , m_selected(selected) {
    // Option labels are shown as they are, never translated.
    setText(label);
    setFont(KitStyle::font(12.5, QFont::DemiBold));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DropdownMenuItem::sizeHint() const {
    const QFontMetrics metrics(font());
    // The minimum height wins for small fonts: a text height of 17 gives 33, raised to 36, while
    // 24 gives 40.
    return {metrics.horizontalAdvance(text()) + 2 * kHorizontalPadding,
            std::max(kItemMinimumHeight, metrics.height() + 2 * kVerticalPadding)};
}

QSize DropdownMenuItem::minimumSizeHint() const {
    // The width may shrink to the padding alone, since the label is elided when painted.
    return {2 * kHorizontalPadding, sizeHint().height()};
}

void DropdownMenuItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hovered = underMouse() || hasFocus();
    if (m_selected || hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected ? KitStyle::selectedFill() : KitStyle::hoverFill());
        painter.drawRoundedRect(rect(), 4, 4);
    }
    const QRect textBox = rect().adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0);
    painter.setPen(!isEnabled() ? KitStyle::disabledText()
                   : m_selected ? AppTheme::accent()
                                : KitStyle::secondaryText());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void DropdownMenuItem::keyPressEvent(QKeyEvent* event) {
    // Arrows move between the menu's items and stop at its ends.
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step != 0) {
        // Siblings come in the order they were added to the parent, so the items must be created
        // in display order. An arrow key needs a parent widget.
        const auto items =
            parentWidget()->findChildren<DropdownMenuItem*>(Qt::FindDirectChildrenOnly);
        const auto next = items.indexOf(this) + step;
        if (next >= 0 && next < items.size())
            items[next]->setFocus(Qt::TabFocusReason);
        // Arrows are consumed at the ends too, which keeps the base class from moving the focus by
        // its own rules.
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Makes Return and Enter choose the option; Space falls through to the base class, which
        // handles it.
        click();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void DropdownMenuItem::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // Painting asks whether the mouse is over the item, so entering and leaving must each trigger
    // a repaint.
    update();
}

void DropdownMenuItem::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace brindle
