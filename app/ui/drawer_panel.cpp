/*
 * Paints a white sheet with a shadow beside it and hosts one content widget in a layout. The
 * widget's contents margins reserve the shadow's strip, so the layout and the painting both take
 * the sheet's place from the same rectangle, and a change of layout direction only has to move
 * that margin.
 */
#include "ui/drawer_panel.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace brindle {

DrawerPanel::DrawerPanel(QWidget* parent)
    : QWidget(parent)
    , m_shadow{QColor(0x0B, 0x1F, 0x44, 46), 24, QPointF()} {
    setObjectName(QStringLiteral("drawer-panel"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // Needs the layout created above, whose margins it clears.
    followDirection();
}

void DrawerPanel::setContent(QWidget* content) {
    if (m_content == content)
        return;
    // The panel disposes of the content it replaces, so callers must not keep using the old
    // widget.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    layout()->addWidget(content);
}

int DrawerPanel::shadowWidth() const {
    return m_shadow.margins().right();
}

void DrawerPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect sheet = contentsRect();
    painter.setClipRect(sheet.left() > 0 ? QRect(0, 0, sheet.left(), height())
                                         : QRect(sheet.right() + 1, 0, width(), height()));
    // Stretching the shape by the blur at top and bottom pushes the shadow's faded ends out of
    // view.
    m_shadow.paint(painter, QRectF(sheet).adjusted(0, -m_shadow.blur, 0, m_shadow.blur), 0);
    painter.setClipping(false);
    painter.fillRect(sheet, Qt::white);
}

void DrawerPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        followDirection();
}

void DrawerPanel::followDirection() {
    const int shadow = shadowWidth();
    // Contents margins are not mirrored, so the shadow's side is set by hand.
    if (layoutDirection() == Qt::RightToLeft)
        setContentsMargins(shadow, 0, 0, 0);
    else
        setContentsMargins(0, 0, shadow, 0);
    layout()->setContentsMargins(0, 0, 0, 0);
}

} // namespace brindle
