/*
 * Shows a list of files one at a time on a panel over a host widget. Opening it builds one page
 * per file and starts the preview downloads; showPosition() then sets the page, the texts and the
 * buttons from a single index. Stepping to a neighbour takes a snapshot before and after the
 * switch and slides the two over the live pages. The view follows the host's size through an event
 * filter and deletes itself when closed.
 */
#include "files/file_detail_view.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "base/detached_task.h"
#include "files/file_texts.h"
#include "i18n/translate.h"
#include "ui/cubic_easing.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

// The 112 by 96 card is centred by taking half its size, 56 and 48, from the middle of the area.
void paintLargePlaceholder(QPainter& painter, const QRectF& area, const QString& name) {
    const QRectF card(area.center() - QPointF(56, 48), QSizeF(112, 96));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 14, 14);
    painter.setPen(QColor(0x2F, 0x6D, 0xF6));
    painter.setFont(KitStyle::font(16 * 4.0 / 3.0, QFont::Bold));
    painter.drawText(card, Qt::AlignCenter, fileTypeBadge(name));
}

// Token and address are taken by value because the coroutine outlives the constructor that starts
// it. The page is held in a QPointer because it can be gone when the bytes arrive. Bytes that do
// not decode give a null image, for which the page goes on painting its placeholder.
QCoro::Task<> loadInto(QPointer<FileImageZoomView> view, FilesApi& api, QString token,
                       QString address) {
    try {
        auto task = api.downloadFile(token, address);
        const QByteArray bytes = co_await task;
        if (view)
            view->setImage(QImage::fromData(bytes));
    } catch (const std::exception&) {
        // The large placeholder stays.
    }
}

} // namespace

FileImageZoomView::FileImageZoomView(const QString& fileName, QWidget* parent)
    : QWidget(parent)
    , m_fileName(fileName) {
    setObjectName(QStringLiteral("file-detail-zoom"));
}

void FileImageZoomView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void FileImageZoomView::zoomByWheel(double verticalDelta) {
    const double next = zoomScaleAfterWheel(m_scale, verticalDelta);
    // An unchanged scale, as at either end of the range, needs no repaint.
    if (next == m_scale)
        return;
    m_scale = next;
    // Only the two scale factors change; the pan in m31 and m32 is carried over. m_scale and the
    // factors m11 and m22 must stay equal, since zooming reads the one and painting the others.
    m_transform = QTransform(next, m_transform.m12(), m_transform.m13(), m_transform.m21(), next,
                             m_transform.m23(), m_transform.m31(), m_transform.m32(), 1.0);
    update();
}

void FileImageZoomView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_image.isNull()) {
        paintLargePlaceholder(painter, rect(), m_fileName);
        return;
    }
    // The fit comes first and the zoom multiplies it: a 2000 by 1000 image in an 800 by 600 view
    // is fitted to 800 by 400, and scale 2 then paints it 1600 by 800.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    // Zoomed about the middle of the area, then moved by the pan.
    painter.translate(width() / 2.0 + m_transform.dx(), height() / 2.0 + m_transform.dy());
    // Scaling after the translation keeps the pan in view pixels: a drag of 10 moves the picture
    // by 10 at any zoom.
    painter.scale(m_transform.m11(), m_transform.m22());
    painter.drawImage(QRectF(QPointF(-fitted.width() / 2, -fitted.height() / 2), fitted), m_image);
}

void FileImageZoomView::wheelEvent(QWheelEvent* event) {
    // Qt counts a turn away from the user as positive, while zoomByWheel() takes positive as down,
    // so the sign is flipped.
    zoomByWheel(-event->angleDelta().y());
    event->accept();
}

void FileImageZoomView::mousePressEvent(QMouseEvent* event) {
    m_dragFrom = event->position();
    event->accept();
}

void FileImageZoomView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF delta = event->position() - m_dragFrom;
    // Each move adds only the step since the last one. Without this line, moves to 5 and then 10
    // would add up to a pan of 15.
    m_dragFrom = event->position();
    m_transform = QTransform(m_transform.m11(), m_transform.m12(), m_transform.m13(),
                             m_transform.m21(), m_transform.m22(), m_transform.m23(),
                             m_transform.dx() + delta.x(), m_transform.dy() + delta.y(), 1.0);
    update();
}

FilePageSlide::FilePageSlide(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this)) {
    // The slide lies over the pages, so mouse input has to pass through to the widgets below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setDuration(240);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(cubicEasing(0.215, 0.61, 0.355, 1.0));
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Hiding uncovers the live pages, which already show the new file, and both snapshots are
    // released.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        hide();
        m_from = {};
        m_to = {};
    });
    hide();
}

void FilePageSlide::start(QPixmap from, QPixmap to, int direction) {
    m_from = std::move(from);
    m_to = std::move(to);
    m_direction = direction;
    show();
    raise();
    // Restarts a slide that is still running. Stopped before its end, the animation sends no
    // finished(), so the new snapshots are not cleared.
    m_animation->stop();
    m_animation->start();
}

bool FilePageSlide::isRunning() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void FilePageSlide::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal progress = m_animation->currentValue().toReal();
    // At width 1000, direction 1 and progress 0.25 the shift is 250: the old page sits at -250 and
    // the new one at 750. With direction -1 the shift is -250, the old page sits at 250 and the
    // new one at -750.
    const qreal shift = width() * progress * m_direction;
    painter.drawPixmap(QPointF(-shift, 0), m_from);
    painter.drawPixmap(QPointF(width() * m_direction - shift, 0), m_to);
}

// `start` must be a valid index of `files`, because showPosition() reads the list with it
// unchecked, and `host` must not be null.
FileDetailView::FileDetailView(FilesApi& filesApi, QString token, QList<StoredFileInfo> files,
                               int start, Download download, QWidget* host)
    : QWidget(host)
    , m_files(std::move(files))
    , m_current(start)
    , m_download(std::move(download)) {
    setObjectName(QStringLiteral("file-detail"));
    setAccessibleName(translate(this, QStringLiteral("상세 보기 닫기")));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("file-detail-panel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(
        QStringLiteral("#file-detail-panel{background:#111827;border-radius:18px;}"
                       "QLabel{color:white;}"));
    auto* column = new QVBoxLayout(m_panel);
    m_pages = new QStackedWidget(m_panel);
    // One page is added per file in list order, so a page's index is also its file's index. Image
    // downloads start here for all pages, not when a page is first shown.
    for (const StoredFileInfo& file : std::as_const(m_files)) {
        auto* page = new FileImageZoomView(file.name, m_pages);
        if (file.isImage && file.previewUrl)
            startDetached(loadInto(page, filesApi, token, *file.previewUrl),
                          QStringLiteral("file detail image"));
        m_pages->addWidget(page);
    }
    auto* bar = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    m_name = new QLabel(m_panel);
    m_name->setObjectName(QStringLiteral("file-detail-name"));
    // With the label's automatic format, a file name that looks like markup would be rendered as
    // rich text.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(KitStyle::font(15, QFont::Bold));
    m_meta = new QLabel(m_panel);
    m_meta->setObjectName(QStringLiteral("file-detail-meta"));
    texts->addWidget(m_name);
    texts->addWidget(m_meta);
    m_downloadButton = new QPushButton(translate(this, QStringLiteral("다운로드")), m_panel);
    m_downloadButton->setObjectName(QStringLiteral("file-detail-download"));
    bar->addLayout(texts, 1);
    bar->addWidget(m_downloadButton);
    column->addWidget(m_pages, 1);
    column->addLayout(bar);
    m_previous = new QPushButton(QStringLiteral("‹"), m_panel);
    m_previous->setObjectName(QStringLiteral("file-detail-previous"));
    m_previous->setToolTip(translate(this, QStringLiteral("이전 파일")));
    m_next = new QPushButton(QStringLiteral("›"), m_panel);
    m_next->setObjectName(QStringLiteral("file-detail-next"));
    m_next->setToolTip(translate(this, QStringLiteral("다음 파일")));
    m_close = new QPushButton(QStringLiteral("×"), m_panel);
    m_close->setObjectName(QStringLiteral("file-detail-close"));
    m_close->setToolTip(translate(this, QStringLiteral("상세 보기 닫기")));
    // These three are in no layout; resizeEvent() places them, and its offsets count on this size.
    for (QPushButton* button : {m_previous, m_next, m_close})
        button->setFixedSize(40, 40);
    connect(m_previous, &QPushButton::clicked, this, [this] { showAdjacent(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showAdjacent(1); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::deleteLater);
    connect(m_downloadButton, &QPushButton::clicked, this, [this] {
        if (m_download && m_current >= 0 && m_current < m_files.size())
            m_download(m_files[m_current]);
    });
    m_slide = new FilePageSlide(m_panel);

    // Comes in over 190 ms: fading in while it grows from 0.985 of its size.
    m_fade = new QGraphicsOpacityEffect(this);
    // Starts invisible, so no frame shows at full strength before the animation runs.
    m_fade->setOpacity(0);
    setGraphicsEffect(m_fade);
    m_entrance = new QVariantAnimation(this);
    m_entrance->setDuration(190);
    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(1.0);
    m_entrance->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal progress = value.toReal();
        if (m_fade)
            m_fade->setOpacity(progress);
        // Read anew at each step, so a resize during the entrance is followed. A 1240 by 900 panel
        // starts at about 1221 by 887 and grows around its centre.
        const QRect panel = panelRect();
        const qreal scale = 0.985 + 0.015 * progress;
        const QSizeF size = QSizeF(panel.size()) * scale;
        m_panel->setGeometry(
            QRectF(QPointF(panel.center()) - QPointF(size.width(), size.height()) / 2, size)
                .toRect());
    });
    connect(m_entrance, &QVariantAnimation::finished, this, [this] {
        // An effect left on would redraw the whole view through an offscreen buffer.
        setGraphicsEffect(nullptr);
        // setGraphicsEffect() has deleted the effect, so the pointer is cleared for the check in
        // the step handler above.
        m_fade = nullptr;
        m_panel->setGeometry(panelRect());
    });

    host->installEventFilter(this);
    setGeometry(host->rect());
    showPosition(m_current);
    show();
    raise();
    m_entrance->start();
}

// Null for a position that has no page.
FileImageZoomView* FileDetailView::zoomViewOf(int position) const {
    return qobject_cast<FileImageZoomView*>(m_pages->widget(position));
}

void FileDetailView::showAdjacent(int step) {
    const auto target = adjacentFileIndex(m_current, step, static_cast<int>(m_files.size()));
    if (!target)
        return;
    // The first grab has to come before showPosition() switches the page and the second after it.
    // The slide is a sibling of the pages, so one still running is not caught in either snapshot.
    const QPixmap from = m_pages->grab();
    showPosition(*target);
    m_slide->setGeometry(m_pages->geometry());
    m_slide->start(from, m_pages->grab(), step > 0 ? 1 : -1);
}

void FileDetailView::showPosition(int position) {
    m_current = position;
    m_pages->setCurrentIndex(position);
    const StoredFileInfo& file = m_files[position];
    m_name->setText(file.name);
    m_meta->setText(translate(this, fileSourceLabel(file)) + QStringLiteral(" · ") +
                    formatStorageSize(file.sizeBytes) + QStringLiteral(" · ") +
                    translate(this, formatFileDate(file.createdAt)));
    // With 3 files, position 0 disables the previous button and position 2 the next one, as 2 + 1
    // is not below 3.
    m_previous->setEnabled(position > 0);
    m_next->setEnabled(position + 1 < m_files.size());
}

QRect FileDetailView::panelRect() const {
    // A 1440 by 1000 view leaves 1332 by 932 inside the margins, which the limits cut to 1240 by
    // 900, centred.
    const QRect area = rect().adjusted(54, 34, -54, -34);
    const QSize size(std::min(area.width(), 1240), std::min(area.height(), 900));
    return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// A press that no widget on the panel takes arrives here as well, so the position decides.
void FileDetailView::mousePressEvent(QMouseEvent* event) {
    // The barrier: a click outside the panel closes the view.
    if (!panelRect().contains(event->position().toPoint()))
        deleteLater();
}

void FileDetailView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(0.74 * 255)));
}

void FileDetailView::resizeEvent(QResizeEvent*) {
    const QRect panel = panelRect();
    m_panel->setGeometry(panel);
    if (m_slide)
        m_slide->setGeometry(m_pages->geometry());
    // Counted from the panel's full size: at 1240 by 900 the next button goes to 1188, 430, which
    // leaves 12 pixels to its right and centres it vertically.
    m_previous->move(12, panel.height() / 2 - 20);
    m_next->move(panel.width() - 52, panel.height() / 2 - 20);
    m_close->move(panel.width() - 52, 12);
}

bool FileDetailView::eventFilter(QObject* watched, QEvent* event) {
    // The host already has its new size when this event comes. Returning false lets the host
    // handle it too.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(watched)->rect());
    return false;
}

} // namespace brindle
