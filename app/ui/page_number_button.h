#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace brindle {

// A button of a numbered pager: filled in the accent colour for the current page,
// dark grey text when it can be chosen, light grey when not; changes of look ease over
// 160 ms. The current page's button does nothing when pressed.
class PageNumberButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kAnimationMs = 160;

    // `label` is a Korean source text ("이전") or a page number.
    explicit PageNumberButton(const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Look {
        QColor fill;
        QColor text;
    };
    Look targetLook() const;
    void animateLook();

    QString m_label;
    bool m_current = false;
    Look m_from;
    Look m_to;
    qreal m_progress = 1;
    QVariantAnimation* m_animation;
};

} // namespace brindle
