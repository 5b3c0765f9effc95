/*
 * Stacks a thin bar over the content panel and uses the bar's own hidden flag as the busy state,
 * so there is no second flag to keep in step. Setting the content and resizing both end in
 * place(), which sizes the two children by hand. Showing the bar and running its animation are
 * switched together, so nothing ticks while idle.
 */
#include "mailbox/views/mail_busy_overlay.h"

#include <QPainter>
#include <QVariantAnimation>

#include "ui/app_theme.h"

namespace brindle {

namespace {

// An indeterminate bar: a segment of accent runs across a pale blue track.
class RunningBar : public QWidget {
public:
    explicit RunningBar(QWidget* parent)
        : QWidget(parent)
        , m_run(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("mail-busy-bar"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_run->setStartValue(0.0);
        m_run->setEndValue(1.0);
        m_run->setDuration(1400);
        // A loop count of -1 repeats until stop() is called.
        m_run->setLoopCount(-1);
        connect(m_run, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_phase = value.toReal();
            update();
        });
    }

    void setRunning(bool running) {
        if (running)
            m_run->start();
        else
            m_run->stop();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xD6, 0xE4, 0xFD));
        const qreal segment = width() * 0.35;
        // The segment starts just outside the left edge and ends just outside the right: at a
        // width of 1000 it is 350 long and runs from -350 to 1000. The jump back to the start is
        // therefore never seen.
        const qreal left = -segment + (width() + segment) * m_phase;
        painter.fillRect(QRectF(left, 0, segment, height()), AppTheme::accent());
    }

private:
    QVariantAnimation* m_run;
    qreal m_phase = 0;
};

} // namespace

MailBusyOverlay::MailBusyOverlay(QWidget* parent)
    : QWidget(parent)
    , m_bar(new RunningBar(this)) {
    setObjectName(QStringLiteral("mail-busy-overlay"));
    m_bar->hide();
}

void MailBusyOverlay::setContent(QWidget* content) {
    if (m_content == content)
        return;
    m_content = content;
    if (content) {
        // setParent hides a widget, so it has to be shown again afterwards.
        content->setParent(this);
        content->show();
    }
    // A newly added child lies on top of its siblings and would cover the bar.
    m_bar->raise();
    place();
}

void MailBusyOverlay::setBusy(bool busy) {
    if (busy == isBusy())
        return;
    m_bar->setVisible(busy);
    // The header knows the bar only as a QWidget; the cast holds because the constructor creates
    // it as a RunningBar and nothing replaces it.
    static_cast<RunningBar*>(m_bar)->setRunning(busy);
    m_bar->raise();
}

bool MailBusyOverlay::isBusy() const {
    // isVisible() would be false whenever a parent is not shown, and setBusy would then misjudge
    // the current state.
    return !m_bar->isHidden();
}

void MailBusyOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void MailBusyOverlay::place() {
    if (m_content)
        m_content->setGeometry(rect());
    m_bar->setGeometry(0, 0, width(), kBarHeight);
}

} // namespace brindle
