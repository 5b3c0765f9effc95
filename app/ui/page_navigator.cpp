/*
 * Shows a row of page buttons inside a scroll area and reports which page was clicked. A click
 * only emits pageChosen(); the row changes when setPages() is called, which stores the clamped
 * numbers and calls rebuild(). That empties the layout and fills it again from buildPageList(),
 * reusing buttons by page number and gap labels by position. align() then fits the scroll area to
 * the new row, as it also does on each resize.
 */
#include "ui/page_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/kit_style.h"
#include "ui/page_list.h"
#include "ui/page_number_button.h"

namespace brindle {

namespace {

constexpr int kSpacing = 6;

} // namespace

PageNavigator::PageNavigator(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_row(new QWidget)
    , m_layout(new QHBoxLayout(m_row))
    , m_previous(new PageNumberButton(QStringLiteral("이전"), m_row))
    , m_next(new PageNumberButton(QStringLiteral("다음"), m_row)) {
    setObjectName(QStringLiteral("page-navigator"));
    m_previous->setObjectName(QStringLiteral("page-navigator-previous"));
    m_next->setObjectName(QStringLiteral("page-navigator-next"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(kSpacing);
    // The row takes its natural size from its layout and the scroll area doesn't resize it, so a
    // long row scrolls instead of being squeezed.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_scroll->setWidget(m_row);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(36);
    // m_current is read at the click, so these two connections hold for any page; rebuild()
    // disables the button whose target would fall outside 1 to m_total.
    connect(m_previous, &QAbstractButton::clicked, this,
            [this] { Q_EMIT pageChosen(m_current - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { Q_EMIT pageChosen(m_current + 1); });
    rebuild();
}

void PageNavigator::setPages(int current, int total) {
    // The total comes first because the clamp needs an upper bound of at least 1: page 7 of 3
    // becomes 3 of 3, page 2 of 0 becomes 1 of 1.
    m_total = std::max(total, 1);
    m_current = std::clamp(current, 1, m_total);
    rebuild();
}

QList<PageNumberButton*> PageNavigator::buttons() const {
    QList<PageNumberButton*> inOrder;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (auto* button = qobject_cast<PageNumberButton*>(m_layout->itemAt(i)->widget()))
            inOrder.append(button);
    }
    return inOrder;
}

void PageNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    align();
}

void PageNavigator::rebuild() {
    // This deletes the layout's items, not their widgets, which remain children of m_row and can
    // be added again.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    const QList<PageListEntry> entries = buildPageList(m_current, m_total);
    QHash<int, PageNumberButton*> kept;
    int gaps = 0;
    m_layout->addWidget(m_previous);
    for (const PageListEntry& entry : entries) {
        if (entry.isGap()) {
            if (gaps == m_gaps.size()) {
                auto* gap = new QLabel(QStringLiteral("…"), m_row);
                gap->setFixedSize(30, 36);
                gap->setAlignment(Qt::AlignCenter);
                gap->setFont(KitStyle::font(13, QFont::DemiBold));
                gap->setStyleSheet(QStringLiteral("color: #71819A;"));
                m_gaps.append(gap);
            }
            QLabel* gap = m_gaps[gaps++];
            gap->show();
            m_layout->addWidget(gap);
            continue;
        }
        // Moving from page 4 to 5 of 10 takes 1, 4, 5 and 10 from the hash and makes 6; what stays
        // in it, 2 and 3, is deleted below.
        PageNumberButton* button = m_pageButtons.take(entry.page);
        if (!button) {
            button = new PageNumberButton(QString::number(entry.page), m_row);
            connect(button, &QAbstractButton::clicked, this,
                    [this, page = entry.page] { Q_EMIT pageChosen(page); });
        }
        button->setCurrent(entry.page == m_current);
        button->show();
        kept.insert(entry.page, button);
        m_layout->addWidget(button);
    }
    qDeleteAll(m_pageButtons);
    m_pageButtons = kept;
    for (qsizetype i = gaps; i < m_gaps.size(); ++i)
        m_gaps[i]->hide();
    m_layout->addWidget(m_next);
    m_previous->setEnabled(m_current > 1);
    m_next->setEnabled(m_current < m_total);
    m_layout->activate();
    align();
}

void PageNavigator::align() {
    const Qt::Alignment side = width() >= kRightAlignedFrom ? Qt::AlignRight : Qt::AlignLeft;
    m_scroll->setAlignment(side | Qt::AlignVCenter);
    // A row wider than the viewport gets extra height for the scroll bar, which would otherwise
    // take its room from the buttons.
    setMinimumHeight(m_row->sizeHint().height() +
                     (m_row->sizeHint().width() > m_scroll->viewport()->width()
                          ? m_scroll->horizontalScrollBar()->sizeHint().height()
                          : 0));
}

} // namespace brindle
