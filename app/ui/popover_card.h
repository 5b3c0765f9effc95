#pragma once

#include <QColor>
#include <QWidget>

#include "ui/drop_shadow.h"

class QPropertyAnimation;
class QScrollArea;

namespace brindle {

// A white card raised over the page, with a thin border inside its edge, a soft painted
// shadow and its child in a vertical scroll view. The widget keeps room for the shadow
// around the card: place it by the card's rectangle (setCardGeometry).
class PopoverCard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setShownRadius)

public:
    PopoverCard(QWidget* child, qreal cornerRadius, int padding, const QColor& borderColor,
                QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    QScrollArea* scrollArea() const { return m_scroll; }

    qreal cornerRadius() const { return m_radius; }
    // Changes of shape animate over 200 ms.
    void setCornerRadius(qreal radius);
    void setBorderColor(const QColor& color);
    void setElevation(qreal elevation);

    // The card's size at `width`, as tall as its child needs up to `maxHeight`.
    QSize cardSizeFor(int width, int maxHeight) const;
    void setCardGeometry(const QRect& card);
    QRect cardGeometry() const;

Q_SIGNALS:
    // The child asked for a new layout: its size may have changed.
    void contentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setShownRadius(qreal radius);
    int inset() const { return m_padding + 1; }

    QWidget* m_child;
    QScrollArea* m_scroll;
    QPropertyAnimation* m_shape;
    DropShadow m_shadow;
    qreal m_radius;
    int m_padding;
    QColor m_border;
};

} // namespace brindle
