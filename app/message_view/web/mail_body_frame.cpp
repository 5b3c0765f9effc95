#include "message_view/web/mail_body_frame.h"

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
}

void MailBodyFrame::setContent(QWidget* content) {
    m_content = content;
    content->setParent(this);
    placeContent();
    content->show();
}

void MailBodyFrame::setTargetHeight(int height, bool animated) {
    m_target = height;
    placeContent();
    m_animation->stop();
    if (!animated || !isVisible()) {
        setFixedHeight(height);
        return;
    }
    m_animation->setStartValue(this->height());
    m_animation->setEndValue(height);
    m_animation->start();
}

QSize MailBodyFrame::sizeHint() const {
    return {QWidget::sizeHint().width(), height()};
}

void MailBodyFrame::resizeEvent(QResizeEvent*) {
    placeContent();
}

void MailBodyFrame::placeContent() {
    if (m_content)
        m_content->setGeometry(0, 0, width(), m_target);
}

} // namespace brindle
