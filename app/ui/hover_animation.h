#pragma once

#include <QEasingCurve>
#include <QObject>

class QPropertyAnimation;
class QWidget;

namespace brindle {

// Follows the pointer over a widget and eases a progress from 0 (away) to 1 (over it)
// for the widget's painting: a lift, a shadow, a tint. The widget is repainted as it
// changes.
class HoverAnimation : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)

public:
    HoverAnimation(QWidget* target, int durationMs, const QEasingCurve& curve);

    qreal progress() const { return m_progress; }
    bool isHovered() const { return m_hovered; }

Q_SIGNALS:
    void progressChanged(qreal progress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setProgress(qreal progress);
    void animateTo(bool hovered);

    QWidget* m_target;
    QPropertyAnimation* m_animation;
    int m_durationMs;
    qreal m_progress = 0;
    bool m_hovered = false;
};

} // namespace brindle
