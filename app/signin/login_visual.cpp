/*
 * Draws one vector picture scaled into its box, and works out the height that box should have;
 * without a readable picture it paints nothing.
 */
#include "signin/login_visual.h"

#include <cmath>

#include <QPainter>
#include <QSvgRenderer>

namespace brindle {

LoginVisual::LoginVisual(QWidget* parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(QString::fromLatin1(kAsset), this)) {
    setObjectName(QStringLiteral("login-visual"));
    setAccessibleName(QStringLiteral("Brindle 메일 연결 그래픽"));
    setMaximumWidth(kWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int LoginVisual::heightFor(int paneHeight) {
    // A pane of 800 gives 376; one of 500 gives 235 and is raised to 250; one of 1000 gives 470
    // and is cut to 440.
    return std::clamp(static_cast<int>(std::lround(paneHeight * 0.47)), 250, 440);
}

bool LoginVisual::hasPicture() const {
    return m_renderer->isValid();
}

void LoginVisual::paintEvent(QPaintEvent*) {
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    // An 800 x 600 picture in a 560 x 376 box becomes about 501 x 376, with some 29 px free on
    // each side.
    QSizeF picture = m_renderer->defaultSize();
    picture.scale(size(), Qt::KeepAspectRatio);
    const QRectF box(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2),
                     picture);
    m_renderer->render(&painter, box);
}

} // namespace brindle
