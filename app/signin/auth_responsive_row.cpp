/*
 * Switches one box layout between a column and a row as its width crosses the breakpoint. It
 * starts as a column; resizeEvent picks the mode and arrange applies it to every view.
 */
#include "signin/auth_responsive_row.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace brindle {

AuthResponsiveRow::AuthResponsiveRow(int breakpoint, int rowGap, int columnGap, QWidget* parent)
    : QWidget(parent)
    , m_breakpoint(breakpoint)
    , m_rowGap(rowGap)
    , m_columnGap(columnGap)
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(m_columnGap);
}

void AuthResponsiveRow::addView(QWidget* view, int width) {
    m_views.append({view, width});
    m_layout->addWidget(view);
    // Applies the current mode, so a view added after the switch to a row also gets its width and
    // stretch.
    arrange(m_sideBySide);
}

void AuthResponsiveRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool sideBySide = event->size().width() >= m_breakpoint;
    if (sideBySide != m_sideBySide)
        arrange(sideBySide);
}

void AuthResponsiveRow::arrange(bool sideBySide) {
    m_sideBySide = sideBySide;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(sideBySide ? m_rowGap : m_columnGap);
    for (const auto& [view, width] : m_views) {
        if (sideBySide && width > 0) {
            view->setFixedWidth(width);
        } else if (width > 0) {
            // Undoes setFixedWidth, which set both limits. Views with a width of 0 or below were
            // never fixed, so their own limits are left alone.
            view->setMinimumWidth(0);
            view->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        m_layout->setStretchFactor(view, sideBySide && width == 0 ? 1 : 0);
    }
}

// The holder has no parent yet, so the caller must place it; `view` becomes its child.
QWidget* withGapAbove(QWidget* view, int gap) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, gap, 0, 0);
    layout->addWidget(view);
    return holder;
}

} // namespace brindle
