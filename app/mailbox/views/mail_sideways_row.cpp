#include "mailbox/views/mail_sideways_row.h"

#include <QHBoxLayout>

namespace brindle {

MailSidewaysRow::MailSidewaysRow(QWidget* parent)
    : QScrollArea(parent)
    , m_row(new QWidget)
    , m_layout(new QHBoxLayout(m_row)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    // It takes what the controls beside it leave.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setWidget(m_row);
    // The scroll area fills what it holds; the bar around it paints its own ground.
    m_row->setAutoFillBackground(false);
}

} // namespace brindle
