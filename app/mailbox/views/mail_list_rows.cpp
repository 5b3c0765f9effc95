/*
 * Shows one page of messages as equal-height rows stacked in a single column widget inside a
 * scroll area. Setting items grows the pool of rows as needed, hides the surplus, refills the
 * others and places them by hand, as the column has no layout. A resize only repeats the placing.
 * The rows' signals go straight on as the list's own.
 */
#include "mailbox/views/mail_list_rows.h"

#include <QResizeEvent>
#include <QScrollBar>

#include "base/app_clock.h"
#include "mailbox/views/mail_list_row.h"

namespace brindle {

MailListRows::MailListRows(QWidget* parent)
    : QScrollArea(parent)
    , m_column(new QWidget) {
    setObjectName(QStringLiteral("mail-list-rows"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // place() sizes the column itself, so the scroll area must not.
    setWidgetResizable(false);
    m_column->setAutoFillBackground(true);
    m_column->setBackgroundRole(QPalette::Base);
    setWidget(m_column);
}

void MailListRows::setItems(const QList<MailListItem>& items, const QSet<QString>& selected,
                            bool compact) {
    const QDateTime now = AppClock::instance().now();
    // Signals are connected only at creation, so reusing a row never doubles them.
    while (m_rows.size() < items.size()) {
        auto* row = new MailListRow(m_column);
        connect(row, &MailListRow::openRequested, this, &MailListRows::openRequested);
        connect(row, &MailListRow::checkRequested, this, &MailListRows::checkRequested);
        connect(row, &MailListRow::importanceRequested, this, &MailListRows::importanceRequested);
        m_rows.append(row);
    }
    // Rows beyond what a page needed stay hidden for the next one.
    for (qsizetype i = items.size(); i < m_shown; ++i)
        m_rows[i]->hide();
    // Updated after the loop above, which needs the previous count to find the rows still showing.
    m_shown = items.size();
    m_rowHeight = compact ? MailListRow::kCompactHeight : MailListRow::kHeight;
    for (qsizetype i = 0; i < m_shown; ++i) {
        MailListRow* row = m_rows[i];
        row->setItem(items[i], selected.contains(items[i].id), compact, now);
        row->show();
    }
    place();
}

void MailListRows::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    place();
}

void MailListRows::place() {
    const int width = viewport()->width();
    m_column->resize(width, int(m_shown) * m_rowHeight);
    for (qsizetype i = 0; i < m_shown; ++i)
        m_rows[i]->setGeometry(0, int(i) * m_rowHeight, width, m_rowHeight);
}

} // namespace brindle
