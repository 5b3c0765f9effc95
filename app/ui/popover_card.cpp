#include "ui/popover_card.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brindle {

namespace {

const QColor kShadowColor(0x0B, 0x1F, 0x44, 41);

} // namespace

PopoverCard::PopoverCard(QWidget* child, qreal cornerRadius, int padding, const QColor& borderColor,
                         QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_scroll(new QScrollArea(this))
    , m_shape(new QPropertyAnimation(this, "cornerRadius", this))
    , m_shadow(DropShadow::forElevation(12, kShadowColor))
    , m_radius(cornerRadius)
    , m_padding(padding)
    , m_border(borderColor) {
    setObjectName(QStringLiteral("mail-toolbar-popover"));
    m_shape->setDuration(200);
    m_shape->setEasingCurve(QEasingCurve::InOutCubic);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->setWidget(m_child);
    // setWidget fills the child's background; the card paints it.
    m_child->setAutoFillBackground(false);
    m_child->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_shadow.margins() + QMargins(inset(), inset(), inset(), inset()));
    layout->addWidget(m_scroll);
}

void PopoverCard::setCornerRadius(qreal radius) {
    m_shape->stop();
    m_shape->setStartValue(m_radius);
    m_shape->setEndValue(radius);
    m_shape->start();
}

void PopoverCard::setBorderColor(const QColor& color) {
    m_border = color;
    update();
}

void PopoverCard::setElevation(qreal elevation) {
    m_shadow = DropShadow::forElevation(elevation, kShadowColor);
    layout()->setContentsMargins(m_shadow.margins() + QMargins(inset(), inset(), inset(), inset()));
    update();
}

QSize PopoverCard::cardSizeFor(int width, int maxHeight) const {
    const int inner = std::max(0, width - 2 * inset());
    const int content = m_child->hasHeightForWidth() ? m_child->heightForWidth(inner)
                                                     : m_child->sizeHint().height();
    return {width, std::clamp(content + 2 * inset(), 0, std::max(0, maxHeight))};
}

void PopoverCard::setCardGeometry(const QRect& card) {
    setGeometry(card.marginsAdded(m_shadow.margins()));
}

QRect PopoverCard::cardGeometry() const {
    return geometry().marginsRemoved(m_shadow.margins());
}

bool PopoverCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_child && event->type() == QEvent::LayoutRequest)
        Q_EMIT contentChanged();
    return QWidget::eventFilter(watched, event);
}

void PopoverCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(m_shadow.margins());
    m_shadow.paint(painter, card, m_radius);
    painter.setPen(QPen(m_border, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

void PopoverCard::setShownRadius(qreal radius) {
    m_radius = radius;
    update();
}

} // namespace brindle
