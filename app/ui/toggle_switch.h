#pragma once

#include <QAbstractButton>

class QPropertyAnimation;

namespace brindle {

// An on/off switch: a rounded track with a round thumb that slides to the trailing
// side when on. Clicks and Space toggle it; views that show a state they do not own
// set it back from that state.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(qreal position READ position WRITE setPosition)

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    // 1 for the full size; smaller switches sit in dense rows.
    void setScale(qreal scale);
    qreal position() const { return m_position; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void setPosition(qreal position);
    void slide();

    QPropertyAnimation* m_slide;
    qreal m_position = 0;
    qreal m_scale = 1;
};

} // namespace brindle
