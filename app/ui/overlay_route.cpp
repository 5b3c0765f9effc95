/*
 * Runs one popup layer from opening to deletion. One animation counts evenly from 0 to 1, and its
 * eased value goes to setProgress(), which sets the opacity, lays out the page and repaints the
 * barrier. Closing plays the same animation backwards, and m_closing tells the finished handler
 * whether an entrance or an exit has ended. Clicks on the barrier and the back keys meet in
 * dismiss(), which closes only a dismissible route. A route serves for one showing, as end()
 * schedules its deletion.
 */
#include "ui/overlay_route.h"

#include <cmath>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace brindle {

OverlayRoute::OverlayRoute(QWidget* host)
    : QWidget(host)
    , m_host(host)
    , m_animation(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(host->rect());
    host->installEventFilter(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    // The curve is applied here and not on the animation, so currentValue() stays the plain share
    // of the time run, which close() needs to turn back.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        setProgress(m_curve.valueForProgress(value.toReal()));
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_closing) {
            end();
            return;
        }
        // A finished fade leaves no effect behind to render the page offscreen.
        setGraphicsEffect(nullptr);
    });
    hide();
}

void OverlayRoute::setBarrierColor(const QColor& color) {
    m_barrier = color;
    update();
}

void OverlayRoute::setTransition(int durationMs, const QEasingCurve& curve, bool fadePage) {
    m_durationMs = durationMs;
    m_curve = curve;
    m_fadePage = fadePage;
}

void OverlayRoute::setPageLayout(std::function<void(OverlayRoute&)> layout) {
    m_layout = std::move(layout);
    layOutPage();
}

void OverlayRoute::open() {
    m_focusBefore = QApplication::focusWidget();
    setGeometry(m_host->rect());
    raise();
    if (m_fadePage && m_durationMs > 0) {
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0);
        setGraphicsEffect(effect);
    }
    setProgress(m_durationMs > 0 ? 0.0 : 1.0);
    show();
    setFocus(Qt::PopupFocusReason);
    if (m_durationMs > 0) {
        m_animation->setDuration(m_durationMs);
        m_animation->setDirection(QAbstractAnimation::Forward);
        m_animation->start();
    }
}

void OverlayRoute::close(const QVariant& result) {
    if (m_closing)
        return;
    // From here a second close() returns early, even one made by a slot of `closed`; the mouse
    // goes to what lies beneath while the page animates out.
    m_closing = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_focusBefore && hasFocus())
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    Q_EMIT closed(result);
    if (m_durationMs <= 0 || !isVisible()) {
        end();
        return;
    }
    // A finished entrance has dropped its effect, so the exit needs a new one, starting at the
    // opacity now shown.
    if (m_fadePage && !graphicsEffect()) {
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(m_progress);
        setGraphicsEffect(effect);
    }
    // With 150 ms and a close after 60 ms, `reached` is 0.4 and the exit runs those 60 ms back to
    // 0; a finished entrance gives 1.0 and the full 150.
    const qreal reached = m_animation->state() == QAbstractAnimation::Running
                              ? m_animation->currentValue().toReal()
                              : 1.0;
    m_animation->stop();
    m_animation->setDuration(m_durationMs);
    m_animation->setDirection(QAbstractAnimation::Backward);
    // start() takes a stopped backward animation to its end, so the time to resume from is set
    // after it.
    m_animation->start();
    // A close during the entrance turns back from where it got to.
    m_animation->setCurrentTime(static_cast<int>(std::round(reached * m_durationMs)));
}

bool OverlayRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    return QWidget::eventFilter(watched, event);
}

void OverlayRoute::paintEvent(QPaintEvent*) {
    if (m_barrier.alpha() == 0)
        return;
    QPainter painter(this);
    QColor barrier = m_barrier;
    // Follows the progress even without a page fade: alpha 0.5 at progress 0.4 is painted as 0.2.
    barrier.setAlphaF(m_barrier.alphaF() * m_progress);
    painter.fillRect(rect(), barrier);
}

void OverlayRoute::mousePressEvent(QMouseEvent* event) {
    // A press that a page's widget left unhandled rises to here too: only one on the
    // barrier, or the mouse's back button anywhere, counts.
    event->accept();
    const bool onPage = childAt(event->position().toPoint()) != nullptr;
    if (!onPage || event->button() == Qt::BackButton)
        dismiss();
}

void OverlayRoute::keyPressEvent(QKeyEvent* event) {
    const bool back = event->key() == Qt::Key_Escape ||
                      (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier) ||
                      event->key() == Qt::Key_Back;
    if (!back) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    dismiss();
}

void OverlayRoute::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutPage();
}

void OverlayRoute::setProgress(qreal progress) {
    m_progress = progress;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
        effect->setOpacity(progress);
    layOutPage();
    update();
}

void OverlayRoute::layOutPage() {
    if (m_layout)
        m_layout(*this);
}

void OverlayRoute::dismiss() {
    if (m_dismissible)
        close();
}

void OverlayRoute::end() {
    hide();
    // deleteLater() waits for the event loop, so directly connected slots of `finished` still find
    // a live route.
    Q_EMIT finished();
    deleteLater();
}

} // namespace brindle
