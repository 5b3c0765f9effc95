/*
 * Keeps a view of limited height over the visible part of a taller frame. Moves, resizes and shows
 * of the frame or its ancestors end in follow(), which compares the part on screen with the band
 * that the content covers and emits scrollWanted when the page has to move. The answer comes back
 * through setContentOffset, which places the content and checks again. m_offset is where the
 * content sits now, m_wanted the position last asked for or confirmed.
 */
#include "message_view/web/mail_body_frame.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QVariantAnimation>

#include "ui/cubic_easing.h"

namespace brindle {

MailBodyFrame::MailBodyFrame(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation->setDuration(180);
    m_animation->setEasingCurve(easeOutCubic());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedHeight(value.toInt()); });
    watchAncestors();
}

void MailBodyFrame::setContent(QWidget* content) {
    m_content = content;
    content->setParent(this);
    placeContent();
    content->show();
}

void MailBodyFrame::setTargetHeight(int height, bool animated) {
    m_target = height;
    // A shorter body can leave the old offset beyond its end, so the offset is brought back into
    // range before the content is placed.
    m_offset = std::clamp(m_offset, 0, std::max(0, m_target - contentHeight()));
    placeContent();
    follow();
    // An animation still running would overwrite the height set below with its own next step.
    m_animation->stop();
    if (!animated || !isVisible()) {
        setFixedHeight(height);
        return;
    }
    m_animation->setStartValue(this->height());
    m_animation->setEndValue(height);
    m_animation->start();
}

void MailBodyFrame::setContentOffset(int y) {
    // The page's own word replaces what was asked of it: a lost or refused scroll is
    // asked again when the part on screen is still outside.
    m_offset = std::clamp(y, 0, std::max(0, m_target - contentHeight()));
    m_wanted = m_offset;
    placeContent();
    follow();
}

int MailBodyFrame::maxContentHeight() const {
    // At a ratio of 1.5 this gives 5461, rounded down so that the view stays within the limit.
    return int(std::floor(kMaxContentDevicePixels / std::max(1.0, devicePixelRatioF())));
}

int MailBodyFrame::contentHeight() const {
    return std::min(m_target, maxContentHeight());
}

QSize MailBodyFrame::sizeHint() const {
    return {QWidget::sizeHint().width(), height()};
}

bool MailBodyFrame::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        watchAncestors();
    // The filter sits on the ancestors only, so the frame's own moves are caught here.
    if (event->type() == QEvent::Move || event->type() == QEvent::Show)
        follow();
    return handled;
}

bool MailBodyFrame::eventFilter(QObject* watched, QEvent* event) {
    // A scroll area moves the widget it scrolls; a layout moves and sizes the rest.
    switch (event->type()) {
    case QEvent::ParentChange:
        watchAncestors();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        follow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MailBodyFrame::resizeEvent(QResizeEvent*) {
    placeContent();
    follow();
}

QRect MailBodyFrame::visiblePart() const {
    QRect seen = rect();
    QPoint at;
    for (const QWidget* widget = this; !widget->isWindow() && widget->parentWidget();) {
        at += widget->pos();
        widget = widget->parentWidget();
        // Adding up the positions gives the frame's origin in the ancestor; shifting back by it
        // puts the ancestor's rectangle in frame coordinates. A frame at y = -300 in a 600 pixel
        // viewport shows rows 300 to 899.
        seen &= widget->rect().translated(-at);
    }
    return seen;
}

void MailBodyFrame::watchAncestors() {
    for (const QPointer<QWidget>& ancestor : std::as_const(m_ancestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_ancestors.clear();
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_ancestors.append(ancestor);
        if (ancestor->isWindow())
            break;
    }
    follow();
}

void MailBodyFrame::follow() {
    const int band = contentHeight();
    const int room = m_target - band;
    int wanted = 0;
    if (room > 0) {
        const QRect seen = visiblePart();
        // While nothing is on screen the page stays where it is.
        if (seen.isEmpty())
            return;
        if (seen.top() >= m_wanted && seen.bottom() < m_wanted + band)
            return;
        // The part on screen in the middle of the view, so that scrolling either way
        // goes on for a while before the page has to move again.
        wanted = std::clamp(seen.top() - (band - seen.height()) / 2, 0, room);
    }
    if (wanted == m_wanted)
        return;
    // Stored before the signal, so that further moves do not ask for the same position again while
    // the page is still answering.
    m_wanted = wanted;
    Q_EMIT scrollWanted(wanted);
}

void MailBodyFrame::placeContent() {
    if (m_content)
        m_content->setGeometry(0, m_offset, width(), contentHeight());
}

} // namespace brindle
