/*
 * Shows one image at a time below a bar with its name, size and position, with arrows to step. The
 * constructor and each accepted step end in showCurrent(), which decodes the image, resets the
 * zoom and refreshes texts, arrows and layout. Painting and the press test both take the picture's
 * place from imageRect(), so what is drawn and what counts as outside agree. Closing is only
 * signalled; the owner acts on it.
 */
#include "mailbox/reading/attachment_image_preview.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "base/detached_task.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "mailbox/reading/attachment_actions.h"
#include "mailbox/reading/message_texts.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/translated_button.h"

namespace brindle {

namespace {

constexpr int kBarHeight = 62;
constexpr int kNavSize = 44;
constexpr qreal kMaxZoom = 4;

QToolButton* navButton(QWidget* parent, const char* key, Glyph glyph, const QString& tooltip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setIcon(iconFor(glyph, Qt::white));
    button->setIconSize(QSize(26, 26));
    button->setFixedSize(kNavSize, kNavSize);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; border-radius: 22px; background: rgba(0, 0, 0, 115); }"
        " QToolButton:hover { background: rgba(0, 0, 0, 165); }"));
    return button;
}

QPushButton* barButton(QWidget* parent, const char* key, const char* label) {
    auto* button = new TranslatedButton(QString::fromUtf8(label), parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setFont(KitStyle::font(14, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid rgba(255, 255, 255, 80);"
        " border-radius: 10px; padding: 0 14px; background: rgba(255, 255, 255, 20); }"
        " QPushButton:hover { background: rgba(255, 255, 255, 45); }"));
    return button;
}

} // namespace

// The list must not be empty and startIndex must lie within it, since showCurrent() at the end
// reads that entry at once. The labels are children of m_bar, which therefore has to be
// initialised before them.
AttachmentImagePreview::AttachmentImagePreview(QList<MailAttachmentInfo> images, int startIndex,
                                               QWidget* parent)
    : QWidget(parent)
    , m_images(std::move(images))
    , m_index(startIndex)
    , m_bar(new QWidget(this))
    , m_name(new QLabel(m_bar))
    , m_details(new QLabel(m_bar))
    , m_previous(navButton(this, "attachment-preview-previous", Glyph::previousPage,
                           translate(this, QStringLiteral("이전 첨부파일"))))
    , m_next(navButton(this, "attachment-preview-next", Glyph::nextPage,
                       translate(this, QStringLiteral("다음 첨부파일")))) {
    setObjectName(QStringLiteral("attachment-image-preview"));
    m_name->setObjectName(QStringLiteral("attachment-preview-name"));
    m_details->setObjectName(QStringLiteral("attachment-preview-details"));
    // File names come from mail, so they are shown as plain text and not read as markup. The
    // ignored width lets a long name shrink with the bar instead of widening it.
    for (QLabel* label : {m_name, m_details}) {
        label->setTextFormat(Qt::PlainText);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    m_name->setFont(KitStyle::font(16, QFont::DemiBold));
    m_name->setStyleSheet(QStringLiteral("color: white;"));
    m_details->setFont(KitStyle::font(13));
    m_details->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 190);"));
    auto* download = barButton(m_bar, "attachment-preview-download", "다운로드");
    auto* close = barButton(m_bar, "attachment-preview-close", "닫기");
    connect(download, &QPushButton::clicked, this, [this] {
        // The save takes its own copy of the attachment, so stepping on or closing the preview
        // while the file dialog is open does not change what is saved.
        startDetached(saveAttachment(this, m_images.at(m_index)),
                      QStringLiteral("Attachment save"));
    });
    connect(close, &QPushButton::clicked, this, &AttachmentImagePreview::closeRequested);
    connect(m_previous, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { step(1); });

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(m_name);
    titles->addWidget(m_details);
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(20, 10, 16, 10);
    bar->setSpacing(8);
    bar->addLayout(titles, 1);
    bar->addWidget(download);
    bar->addWidget(close);
    m_bar->setMinimumHeight(kBarHeight);
    showCurrent();
}

// A step past either end is ignored, not wrapped: with three images, +1 from index 2 does nothing.
void AttachmentImagePreview::step(int delta) {
    const int next = m_index + delta;
    if (next < 0 || next >= m_images.size())
        return;
    m_index = next;
    showCurrent();
}

QString AttachmentImagePreview::counterText() const {
    return QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(m_images.size());
}

void AttachmentImagePreview::showCurrent() {
    const MailAttachmentInfo& shown = m_images.at(m_index);
    m_image = QImage::fromData(shown.content.value_or(QByteArray()));
    m_zoom = 1;
    m_name->setToolTip(shown.fileName);
    m_details->setText(formatByteSize(shown.sizeBytes) + QStringLiteral(" · ") + counterText());
    m_previous->setVisible(m_index > 0);
    m_next->setVisible(m_index < m_images.size() - 1);
    placeControls();
    update();
}

void AttachmentImagePreview::placeControls() {
    m_name->setText(m_name->fontMetrics().elidedText(m_images.at(m_index).fileName, Qt::ElideRight,
                                                     std::max(80, width() - 260)));
    const bool narrow = width() < kNarrowBelow;
    m_bar->setGeometry(0, 0, width(), std::max(kBarHeight, m_bar->sizeHint().height()));
    // Centres the arrows in the space below the bar: at a height of 662 with a bar of 62, their
    // top is 62 + (662 - 62 - 44) / 2 = 340.
    const int middle = m_bar->height() + (height() - m_bar->height() - kNavSize) / 2;
    const int edge = narrow ? 8 : 16;
    m_previous->move(edge, middle);
    m_next->move(width() - edge - kNavSize, middle);
}

QRectF AttachmentImagePreview::imageRect() const {
    if (m_image.isNull())
        return {};
    // Wide windows keep 76 free at each side, which clears an arrow ending at 16 + 44 = 60; narrow
    // ones give the width to the picture and let the arrows lie over it.
    const int side = width() < kNarrowBelow ? 12 : 76;
    const QRectF area = QRectF(rect()).adjusted(side, m_bar->height() + 12, -side, -24);
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    // Small pictures are enlarged too. In an area of 848 by 702, a 1600 by 800 image is fitted to
    // 848 by 424; zoom 2 doubles that around the same centre, beyond the area.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatio) * m_zoom;
    return QRectF(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

void AttachmentImagePreview::paintEvent(QPaintEvent*) {
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A zoomed picture can reach up under the bar; the clip keeps it from showing behind the
    // titles.
    painter.setClipRect(rect().adjusted(0, m_bar->height(), 0, 0));
    painter.drawImage(imageRect(), m_image);
}

void AttachmentImagePreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

// When the content could not be decoded the rectangle is empty, so a press anywhere on the ground
// closes.
void AttachmentImagePreview::mousePressEvent(QMouseEvent* event) {
    // The dark ground around the picture is the barrier.
    if (!imageRect().contains(event->position()))
        Q_EMIT closeRequested();
}

void AttachmentImagePreview::wheelEvent(QWheelEvent* event) {
    const qreal factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    // Zoom stays between the fitted size and four times that: a seventh step up from 1 would give
    // about 4.77 and stops at 4.
    m_zoom = std::clamp(m_zoom * factor, 1.0, kMaxZoom);
    update();
}

} // namespace brindle
