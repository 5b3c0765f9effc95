/*
 * Draws one file card and turns mouse input on it into signals, without acting on the file or
 * changing its own selection. The owner pushes state in through setSelected(), setFile() and
 * setPreview(), and each change schedules a repaint. paintEvent() builds the whole card from that
 * state plus the hover flag and two animations, so nothing drawn is cached between paints. The
 * size is taken as given, with the bottom FileGridGeometry::kTextHeight reserved for text.
 */
#include "files/file_tile.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include "files/file_grid_geometry.h"
#include "files/file_texts.h"
#include "i18n/translate.h"
#include "ui/app_theme.h"
#include "ui/hover_animation.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

// Up to `lines` lines of the text in the width, the last cut with an ellipsis.
QStringList wrapped(const QString& text, const QFont& font, qreal width, int lines) {
    // Lays out line by line and remembers where the last one starts. If 30 characters break as 12
    // and 12 in two lines, then 12 + 12 < 30, so the last line is rebuilt from everything after
    // character 12 and elided.
    QStringList result;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int start = 0;
    while (result.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before textLength() is read, as it decides where the line breaks.
        line.setLineWidth(width);
        start = line.textStart();
        result.append(text.mid(start, line.textLength()));
    }
    layout.endLayout();
    if (!result.isEmpty() && start + result.last().size() < text.size())
        result.last() = QFontMetricsF(font).elidedText(text.mid(start), Qt::ElideRight, width);
    return result;
}

} // namespace

FileTile::FileTile(StoredFileInfo file, bool selected, QWidget* parent)
    : QWidget(parent)
    , m_file(std::move(file))
    , m_selected(selected)
    , m_zoom(new HoverAnimation(this, 300, QEasingCurve::OutCubic))
    , m_check(new QVariantAnimation(this)) {
    m_check->setDuration(150);
    m_check->setStartValue(0.0);
    m_check->setEndValue(1.0);
    m_check->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step only asks for a repaint; paintEvent() reads the current value itself.
    connect(m_check, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setObjectName(QStringLiteral("file-drawer-tile-") + m_file.id);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // A tile created as selected shows its full check at once, since the animation starts only in
    // setSelected().
    announce();
}

void FileTile::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The direction is set before the start, so one animation serves both ways. If it is still
    // running, it turns round from its current value instead of jumping.
    m_check->setDirection(selected ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // A tile that is not visible skips the animation; when it is painted later, the check is drawn
    // from m_selected.
    if (isVisible())
        m_check->start();
    announce();
    update();
}

// Leaves the selection and the preview in place; a new picture arrives through setPreview().
void FileTile::setFile(StoredFileInfo file) {
    m_file = std::move(file);
    announce();
    update();
}

// A null image brings back the type badge.
void FileTile::setPreview(const QImage& preview) {
    m_preview = preview;
    update();
}

// The check mark exists only as pixels, so the selected state is repeated here for assistive
// technology. Call it after any change of name, selection or language.
void FileTile::announce() {
    setAccessibleName(m_file.name);
    setAccessibleDescription(m_selected ? translate(this, QStringLiteral("선택됨")) : QString());
}

void FileTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal previewHeight = height() - FileGridGeometry::kTextHeight;
    const QRectF preview(0, 0, width(), previewHeight);
    QPainterPath frame;
    frame.addRoundedRect(preview.adjusted(3, 3, -3, -3), 12, 12);
    // The shadow is the frame shifted down by 2 and painted first, so just its lower edge stays
    // visible under the frame.
    if (m_hovered && !m_selected) {
        painter.fillPath(frame.translated(0, 2), QColor(15, 23, 42, 28));
    }
    painter.fillPath(frame, QColor(0xEE, 0xF2, 0xF8));

    if (!m_preview.isNull()) {
        // Covers the frame: scaled to fill, the overflow cut off evenly.
        painter.save();
        // Clips the oversized picture to the rounded frame. The restore() below lifts the clip
        // again, without which the selection outline, drawn outside the frame, would be cut away.
        painter.setClipPath(frame);
        const QRectF area = frame.boundingRect();
        // For a 145 by 125 frame, a 400 by 200 picture becomes 250 by 125, so 52.5 is cut off on
        // the left and on the right.
        const QSizeF size =
            QSizeF(m_preview.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        // Growth is applied around the centre: at progress 1 the picture is 2.5 % larger while the
        // frame keeps its size.
        const qreal grow = 1.0 + 0.025 * m_zoom->progress();
        const QRectF target(area.center() - QPointF(size.width(), size.height()) * grow / 2,
                            size * grow);
        painter.drawImage(target, m_preview);
        painter.restore();
    } else {
        // The type badge on a white card in the middle.
        const QRectF card(preview.center() - QPointF(40, 32), QSizeF(80, 64));
        QPainterPath badgeCard;
        badgeCard.addRoundedRect(card, 10, 10);
        painter.fillPath(badgeCard, Qt::white);
        painter.setPen(AppTheme::accent());
        painter.setFont(KitStyle::font(11 * 4.0 / 3.0, QFont::Bold));
        painter.drawText(card, Qt::AlignCenter, fileTypeBadge(m_file.name));
    }

    if (m_selected) {
        painter.setPen(QPen(AppTheme::accent(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(preview.adjusted(1, 1, -1, -1), 14, 14);
    }

    // The selection check, its fill eased between the two looks.
    const qreal checked = m_check->state() == QAbstractAnimation::Running
                              ? m_check->currentValue().toReal()
                              : (m_selected ? 1.0 : 0.0);
    const QRectF check(12, 12, 19, 19);
    // Mixes every channel including alpha, so at 0.5 the fill is halfway between the translucent
    // white and the accent colour.
    const auto blend = [checked](const QColor& from, const QColor& to) {
        return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * checked,
                                from.greenF() + (to.greenF() - from.greenF()) * checked,
                                from.blueF() + (to.blueF() - from.blueF()) * checked,
                                from.alphaF() + (to.alphaF() - from.alphaF()) * checked);
    };
    QColor border(0x33, 0x41, 0x55, 160);
    // The border fades out as the fill comes in, and at 1 the pen is dropped altogether.
    border.setAlphaF(border.alphaF() * (1 - checked));
    painter.setPen(checked >= 1 ? Qt::NoPen : QPen(border, 1));
    painter.setBrush(blend(QColor(255, 255, 255, 220), AppTheme::accent()));
    painter.drawRoundedRect(check, 5, 5);
    if (checked > 0) {
        QColor markColour(Qt::white);
        markColour.setAlphaF(checked);
        painter.setPen(QPen(markColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath mark;
        mark.moveTo(check.left() + 5, check.center().y());
        mark.lineTo(check.left() + 8.5, check.bottom() - 5.5);
        mark.lineTo(check.right() - 4.5, check.top() + 5.5);
        // The brush still holds the blended fill; left set, it would fill the open check mark as a
        // triangle.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mark);
    }

    // The name and the line under it.
    const QFont nameFont = KitStyle::font(13, QFont::DemiBold);
    const QFont metaFont = KitStyle::font(11.5);
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    // The width leaves a margin of 2 on each side, the same as the rectangles the lines are drawn
    // in.
    const QStringList lines = wrapped(m_file.name, nameFont, width() - 4, 2);
    painter.setFont(nameFont);
    painter.setPen(KitStyle::text());
    // y advances with each line drawn, so the meta line sits directly under the name and moves up
    // when the name needs just one line. More lines or larger fonts need a matching kTextHeight,
    // as drawing ends at the widget's edge.
    qreal y = previewHeight + 2;
    for (const QString& line : lines) {
        painter.drawText(QRectF(2, y, width() - 4, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += nameHeight;
    }
    painter.setFont(metaFont);
    painter.setPen(KitStyle::mutedText());
    // Translated on every paint, which is why a language change needs a repaint.
    const QString meta = translate(this, fileSourceLabel(m_file)) + QStringLiteral(" · ") +
                         formatStorageSize(m_file.sizeBytes);
    painter.drawText(QRectF(2, y, width() - 4, QFontMetricsF(metaFont).height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(metaFont).elidedText(meta, Qt::ElideRight, width() - 4));
}

// Selects on release, and only inside the tile, so moving off before letting go cancels the click.
// The press is not handled here; QWidget ignores it and it goes on to the parent.
void FileTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT selectRequested();
}

// Qt also delivers a release after the double click, so openRequested normally comes between two
// selectRequested signals.
void FileTile::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT openRequested();
}

void FileTile::contextMenuEvent(QContextMenuEvent* event) {
    // Passes the screen position, so the receiver can place a menu without knowing the tile's
    // coordinates.
    Q_EMIT menuRequested(event->globalPos());
}

// The flag controls the shadow alone; the preview's growth follows m_zoom.
void FileTile::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void FileTile::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

void FileTile::changeEvent(QEvent* event) {
    // The accessible description is stored already translated, so it has to be set again, not just
    // repainted.
    if (event->type() == QEvent::LocaleChange) {
        announce();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace brindle
