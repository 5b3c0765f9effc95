#pragma once

#include <QEasingCurve>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace brindle {

// Cross-fades two snapshots over the views below it: the outgoing view fades out
// while the incoming one fades in, each on its own curve. Snapshots rather than the
// live views, so that any view fades alike, also one drawn outside the widget tree
// (a web view). Clicks pass through to the live incoming view below.
class CrossFadeOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal incomingOpacity READ incomingOpacity)
    Q_PROPERTY(qreal outgoingOpacity READ outgoingOpacity)

public:
    explicit CrossFadeOverlay(QWidget* parent);

    void start(QPixmap outgoing, QPixmap incoming, int durationMs, QEasingCurve incomingCurve,
               QEasingCurve outgoingCurve);
    bool isRunning() const;
    // Ends the fade at once, leaving the incoming view.
    void stop();

    qreal incomingOpacity() const { return m_incomingCurve.valueForProgress(m_progress); }
    qreal outgoingOpacity() const { return m_outgoingCurve.valueForProgress(1.0 - m_progress); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void finish();

    QVariantAnimation* m_animation;
    QPixmap m_outgoing;
    QPixmap m_incoming;
    QEasingCurve m_incomingCurve;
    QEasingCurve m_outgoingCurve;
    qreal m_progress = 1.0;
};

} // namespace brindle
