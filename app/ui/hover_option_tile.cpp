/*
 * Draws a selectable tile whose frame and marker are painted by hand, with two child labels for
 * the text. setSelected() starts an animation that writes m_selection through the selection
 * property, and paintEvent() derives colours and sizes from that value and from the hover
 * progress. A click does not select the tile by itself; the owner has to call setSelected(). The
 * layout's margins keep the marker's strip free of text, and followDirection() sets them.
 */
#include "ui/hover_option_tile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/hover_animation.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

constexpr int kPadding = 13;
constexpr int kMarkerSize = 18;
constexpr int kMarkerGap = 12;
const QColor kAccentGround(0xF3, 0xF7, 0xFF);

} // namespace

HoverOptionTile::HoverOptionTile(const QString& title, const QString& description, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(new TranslatedText(title, this))
    , m_description(new TranslatedText(description, this))
    , m_animation(new QPropertyAnimation(this, "selection", this))
    , m_hover(new HoverAnimation(this, kAnimationMs, QEasingCurve::OutCubic)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The texts wrap, so a narrower tile has to be taller; the policy announces this to the
    // parent's layout.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_title->setFont(KitStyle::font(14, QFont::Bold));
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("color: #1F2937;"));
    m_description->setFont(KitStyle::font(12.5));
    m_description->setWordWrap(true);
    m_description->setStyleSheet(QStringLiteral("color: #71819A;"));
    // The labels cover much of the tile, and presses on them must reach the button.
    for (QWidget* text : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_description)})
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    auto* row = new QHBoxLayout(this);
    row->addLayout(texts);
    // Needs the row layout created above, because it sets the margins through layout().
    followDirection();
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
}

void HoverOptionTile::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation->stop();
    // Starting from the current value lets a change of mind part-way continue without a jump.
    m_animation->setStartValue(m_selection);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    m_animation->start();
}

int HoverOptionTile::heightForWidth(int width) const {
    // The layout's margins already include the padding and the marker's strip, so its answer holds
    // for the whole tile.
    return layout()->heightForWidth(width);
}

QSize HoverOptionTile::sizeHint() const {
    return layout()->sizeHint();
}

QSize HoverOptionTile::minimumSizeHint() const {
    return layout()->minimumSize();
}

void HoverOptionTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = m_selection;
    // Hover tints the border by 0.35 at most, and that tint gives way to the accent colour as the
    // selection nears 1.
    const QColor neutral =
        KitStyle::mix(KitStyle::outline(), KitStyle::mutedText(), 0.35 * m_hover->progress());
    // Half of the 1.5 pen lies outside the outline, so an inset of 0.75 keeps the whole stroke
    // within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(KitStyle::mix(neutral, AppTheme::accent(), s), 1.5));
    painter.setBrush(KitStyle::mix(Qt::white, kAccentGround, s));
    painter.drawRoundedRect(box, 12, 12);

    // The marker's ring thickens and a dot grows inside it as the tile is chosen.
    const qreal markerLeft =
        layoutDirection() == Qt::RightToLeft ? width() - kPadding - kMarkerSize : kPadding;
    // QRect::center() counts from inclusive pixel edges, hence the added 0.5. For a title at y 13
    // with height 21 it gives 23, the true middle is 23.5, and the marker's top lands at 14.5.
    const QRectF marker(markerLeft, m_title->geometry().center().y() - kMarkerSize / 2.0 + 0.5,
                        kMarkerSize, kMarkerSize);
    // The ring grows from 1.5 to 3.5. Insetting the ellipse by half of it makes the ring thicken
    // inwards, so the marker stays 18 across.
    const qreal ring = 1.5 + 2 * s;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(KitStyle::mix(KitStyle::mutedText(), AppTheme::accent(), s), ring));
    painter.drawEllipse(marker.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    if (s > 0) {
        const qreal dot = 7 * s;
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::accent());
        painter.drawEllipse(marker.center(), dot / 2, dot / 2);
    }
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::accent().lighter(150), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), 10, 10);
    }
}

void HoverOptionTile::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        followDirection();
}

void HoverOptionTile::followDirection() {
    // Room for the marker on the leading side; layout margins are not mirrored.
    const int marker = kPadding + kMarkerSize + kMarkerGap;
    // The leading margin is 13 + 18 + 12 = 43 and the others are 13. paintEvent() picks the
    // marker's side by the same test, so the two must change together.
    if (layoutDirection() == Qt::RightToLeft)
        layout()->setContentsMargins(kPadding, kPadding, marker, kPadding);
    else
        layout()->setContentsMargins(marker, kPadding, kPadding, kPadding);
}

void HoverOptionTile::setSelection(qreal selection) {
    m_selection = selection;
    update();
}

} // namespace brindle
