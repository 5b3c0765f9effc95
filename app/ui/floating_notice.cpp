/*
 * Places, animates and paints a card that floats over a host widget. present() resets the state,
 * positions the card and starts two things: the entrance animation, whose ticks write m_progress
 * and call place() again, and a single-shot timer that ends in timeUp(). Opacity and vertical
 * offset both come from m_progress, so they stay in step. A resize of the host while the card
 * shows leads back to place(). The height is measured from the content layout, so the content must
 * be in place before present() is called.
 */
#include "ui/floating_notice.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "ui/cubic_easing.h"

namespace brindle {

FloatingNotice::FloatingNotice(QWidget* host, const Look& look)
    : QWidget(host)
    , m_host(host)
    , m_look(look)
    , m_content(new QHBoxLayout(this))
    , m_timer(new AppTimer(this))
    , m_entrance(new QVariantAnimation(this))
    , m_opacity(new QGraphicsOpacityEffect(this)) {
    // The widget is larger than the visible card by the shadow's margins, because the shadow has
    // to be painted inside the widget's own rectangle.
    m_content->setContentsMargins(m_look.shadow.margins() + m_look.padding);
    m_content->setSpacing(0);
    m_timer->setSingleShot(true);
    connect(m_timer, &AppTimer::timeout, this, &FloatingNotice::timeUp);
    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(1.0);
    m_entrance->setEasingCurve(easeOutCubic());
    connect(m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        m_opacity->setOpacity(m_progress);
        place();
    });
    m_opacity->setOpacity(1);
    setGraphicsEffect(m_opacity);
    host->installEventFilter(this);
    hide();
}

void FloatingNotice::dismiss() {
    m_timer->stop();
    m_entrance->stop();
    m_showing = false;
    hide();
}

void FloatingNotice::present(std::chrono::milliseconds duration) {
    m_timer->stop();
    m_entrance->stop();
    m_showing = true;
    // Without an entrance the animation never runs, so progress has to begin at 1 or the card
    // would stay transparent.
    m_progress = m_look.entranceMs > 0 ? 0 : 1;
    m_opacity->setOpacity(m_progress);
    place();
    raise();
    show();
    if (m_look.entranceMs > 0) {
        m_entrance->setDuration(m_look.entranceMs);
        m_entrance->start();
    }
    m_timer->start(duration);
}

void FloatingNotice::timeUp() {
    dismiss();
}

bool FloatingNotice::eventFilter(QObject* watched, QEvent* event) {
    // A hidden card needs no update here, since present() places it again.
    if (watched == m_host && event->type() == QEvent::Resize && m_showing)
        place();
    return QWidget::eventFilter(watched, event);
}

void FloatingNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(m_look.shadow.margins());
    m_look.shadow.paint(painter, card, m_look.cornerRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.fill);
    painter.drawRoundedRect(card, m_look.cornerRadius, m_look.cornerRadius);
}

void FloatingNotice::mousePressEvent(QMouseEvent* event) {
    // Clicks on the card stay on the card.
    event->accept();
}

void FloatingNotice::place() {
    if (!m_host)
        return;
    const QMargins shadow = m_look.shadow.margins();
    // With a host 400 wide, side margins of 16 and a maximum of 600, the card is 368 wide.
    const int cardWidth =
        std::max(0, std::min(m_look.maxWidth, m_host->width() - 2 * m_look.sideMargin));
    const int outerWidth = cardWidth + shadow.left() + shadow.right();
    const int outerHeight = m_content->hasHeightForWidth() ? m_content->heightForWidth(outerWidth)
                                                           : m_content->sizeHint().height();
    const int cardHeight = outerHeight - shadow.top() - shadow.bottom();
    // With a rise of 20 and progress at 0.25, the card sits 15 pixels below its resting place.
    const int rise = static_cast<int>(std::round(m_look.rise * (1 - m_progress)));
    const QRect card((m_host->width() - cardWidth) / 2,
                     m_host->height() - m_look.bottomMargin - cardHeight + rise, cardWidth,
                     cardHeight);
    setGeometry(card.marginsAdded(shadow));
}

} // namespace brindle
