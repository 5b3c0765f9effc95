#pragma once

#include <QWidget>

class QVariantAnimation;

namespace brindle {

// An indeterminate progress ring in the accent colour, turning while it is shown.
class CircularProgressIndicator : public QWidget {
    Q_OBJECT

public:
    // `diameter` and `stroke` in pixels.
    explicit CircularProgressIndicator(QWidget* parent = nullptr, int diameter = 36,
                                       qreal stroke = 4);

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_spin;
    qreal m_angle = 0;
    int m_diameter;
    qreal m_stroke;
};

} // namespace brindle
