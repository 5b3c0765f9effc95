/*
 * Shows the user's stored files as a grid with search, type filter, selection, upload, sharing,
 * download and deletion. Loads fill m_page, update() carries that state into the widgets, and the
 * grid builds cards only for the rows near the view and asks for their previews. Actions run as
 * detached coroutines that hold the screen in a QPointer and check it after a wait before touching
 * members. m_queryGeneration ties a list reply to the query that asked for it, so a late reply
 * cannot replace a newer list. Indexes in m_page.items, loadedIds() and the grid mean the same
 * file.
 */
#include "files/file_drawer_screen.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include "api/service_url.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "files/file_detail_view.h"
#include "files/file_grid_geometry.h"
#include "files/file_share_dialog.h"
#include "files/file_texts.h"
#include "files/file_tile.h"
#include "i18n/input_decoration.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "mailbox/session/attachment_file_name.h"
#include "ui/app_theme.h"
#include "ui/circular_progress_indicator.h"
#include "ui/file_picking.h"
#include "ui/kit_style.h"
#include "ui/snack_bar.h"
#include "ui/translated_button.h"

namespace brindle {

namespace {

constexpr int kPlaceholderCount = 20;
// In pixels of scrolling left below the view.
constexpr int kLoadMoreDistance = 480;
// The limit that pumpPreviews() keeps; further previews wait in the queue.
constexpr int kPreviewLoadsAtOnce = 3;

// The filter buttons are made in this order and update() pairs them with the keys by index, so
// both have to keep the same order. The keys themselves go to the service as the filter.
const QStringList& filterKeys() {
    static const QStringList keys{QStringLiteral("all"), QStringLiteral("image"),
                                  QStringLiteral("file")};
    return keys;
}

// Any key other than the two tested gets the label for all files.
QString filterLabel(const QString& key) {
    if (key == QLatin1String("image"))
        return QStringLiteral("이미지");
    if (key == QLatin1String("file"))
        return QStringLiteral("파일");
    return QStringLiteral("전체");
}

// What a shown vertical scroll bar takes from the view's width; none where the style
// lays its bars over the content.
int scrollBarRoom(const QScrollArea* scroll) {
    const QScrollBar* bar = scroll->verticalScrollBar();
    if (bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar))
        return 0;
    // The size hint is used because it also holds while the bar is hidden.
    return bar->sizeHint().width();
}

// Width 1023 still gets 32 and width 639 gets 20, as both limits count from the named width
// upward.
int horizontalMargin(int width) {
    if (width >= 1024)
        return 40;
    return width >= 640 ? 32 : 20;
}

// Answers true only when the confirm button is pressed; the cancel button, Escape and closing the
// window all end in a rejection.
QCoro::Task<bool> confirmWithDialog(QWidget* parent, QString title, QString confirm) {
    // The parent owns the dialog and can delete it during the wait, hence the QPointer.
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setModal(true);
    dialog->setObjectName(QStringLiteral("file-drawer-delete-dialog"));
    auto* layout = new QVBoxLayout(dialog);
    auto* heading = new TranslatedText(title, dialog);
    heading->setFont(KitStyle::font(18, QFont::Bold));
    auto* text =
        new TranslatedText(QStringLiteral("선택한 파일을 파일서랍 스토리지에서 삭제합니다. 삭제한 "
                                          "파일과 기존 공유 링크는 복구할 수 없습니다."),
                           dialog);
    text->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new TranslatedButton(QStringLiteral("취소"), dialog);
    auto* accept = new TranslatedButton(confirm, dialog);
    accept->setObjectName(QStringLiteral("file-drawer-delete-confirm"));
    accept->setStyleSheet(
        QStringLiteral("background:%1;color:white;border-radius:8px;padding:0 16px;")
            .arg(AppTheme::error().name()));
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->setFixedWidth(420);
    // open() returns at once, so the wait below suspends this coroutine instead of running a
    // nested event loop.
    dialog->open();
    // Kept until the answer is taken: the awaited signal comes queued, and a dialog
    // deleted on close would drop it.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace

// The cards in view plus a margin, placed by the grid's geometry; the grey placeholders
// while the first page loads; and the rectangle of a drag. Its event filter feeds the
// selection from the pointer, leaving the cards their own clicks.
class FileDrawerGrid : public QWidget {
public:
    // Made without a parent; adding it to the scroll content's layout gives it one. The filter is
    // set on the grid itself and later on each card, so a drag can begin on either.
    FileDrawerGrid(FileDrawerScreen* screen, QScrollArea* scroll)
        : QWidget()
        , m_screen(screen)
        , m_scroll(scroll) {
        setObjectName(QStringLiteral("file-drawer-grid"));
        installEventFilter(this);
        setMouseTracking(false);
    }

    // The screen's update() calls this every time, which makes it the way new items and a changed
    // selection reach the cards, even when the flag stays the same.
    void setPlaceholders(bool placeholders) {
        m_placeholders = placeholders;
        refresh();
    }

    // The width the cards share. The drawer sets it from its own width, with the
    // scroll bar's room kept aside whether the bar shows or not: were it the grid's
    // own width, showing the bar would narrow the cards, shorten the grid, hide the bar
    // again and so on without end.
    void setAreaWidth(int areaWidth) {
        if (areaWidth == m_areaWidth)
            return;
        m_areaWidth = areaWidth;
        refresh();
    }

    // Built from the same width and count as the placed cards, so pointer positions are matched
    // against what is on screen. m_first and m_end pass on the band that placeTiles() last chose.
    FileGridGeometry layoutGeometry() const {
        return FileGridGeometry(m_areaWidth, count(), m_first, m_end);
    }

    int count() const {
        return m_placeholders ? kPlaceholderCount : static_cast<int>(m_screen->m_page.items.size());
    }

    FileTile* tileOf(const QString& id) const { return m_tiles.value(id); }

    // The grid's height for its cards, then the cards in view.
    void refresh() {
        // The height covers all the cards, not just the built ones, so the scroll bar has its full
        // range. Rounding up keeps a fraction of a pixel of the last row from being cut off.
        const FileGridGeometry full(m_areaWidth, count());
        setFixedHeight(static_cast<int>(std::ceil(full.contentHeight())));
        placeTiles();
    }

    // Builds the cards near the view and drops the others; leaves the grid's size be.
    void placeTiles() {
        const FileGridGeometry full(m_areaWidth, count());
        // Turns the scroll position into grid coordinates by taking off what lies above the grid.
        // With the bar at 1000 and the grid at y 150, the view begins at 850; with a view height
        // of 600, cards are then built from 250 to 2050, one view height more on each side.
        const int viewTop = m_scroll->verticalScrollBar()->value() - y();
        const int viewHeight = m_scroll->viewport()->height();
        // Placeholders are painted, not built, so the band is empty while they show and the cards
        // of the earlier list are dropped below.
        const auto [first, end] =
            m_placeholders ? std::make_pair(0, 0)
                           : full.indexesIn(viewTop - viewHeight, viewTop + 2 * viewHeight);
        m_first = first;
        m_end = end;
        const auto& items = m_screen->m_page.items;
        QHash<QString, FileTile*> kept;
        QStringList wanted;
        for (int index = first; index < end; ++index) {
            const StoredFileInfo& file = items[index];
            // Taking a card out of m_tiles marks it as still needed: what is left in there after
            // the loop has gone out of the band and is deleted.
            FileTile* tile = m_tiles.take(file.id);
            if (!tile) {
                tile = new FileTile(file, m_screen->m_selection.isSelected(file.id), this);
                tile->installEventFilter(this);
                // The handler below outlives the reference `file`, so it needs a copy of the id.
                const QString id = file.id;
                // The handlers read tile->file() when they run, so a card that was given newer
                // data by setFile() acts on that data.
                QObject::connect(
                    tile, &FileTile::menuRequested, m_screen,
                    [this, tile](const QPoint& at) { m_screen->runFileAction(tile->file(), at); });
                QObject::connect(tile, &FileTile::openRequested, m_screen,
                                 [this, tile] { m_screen->openFileDetail(tile->file()); });
                QObject::connect(tile, &FileTile::selectRequested, m_screen, [this, id] {
                    // The position is looked up at the click, because a reload can move the file
                    // or take it out of the list after the card was built.
                    const int position = static_cast<int>(m_screen->loadedIds().indexOf(id));
                    if (position >= 0)
                        m_screen->selectTile(position);
                });
            } else if (!(tile->file() == file)) {
                // Same id but other data, as after its sharing was changed.
                tile->setFile(file);
            }
            tile->setSelected(m_screen->m_selection.isSelected(file.id));
            // A preview loaded while the card was out of the band waits in m_previews; an id
            // without one gives a null image.
            if (!tile->hasPreview())
                tile->setPreview(m_screen->m_previews.value(file.id));
            if (file.isImage && file.previewUrl)
                wanted.append(file.id);
            // toAlignedRect() rounds outward to whole pixels. The index is below the count, so the
            // geometry has a rectangle for it.
            tile->setGeometry(full.tileRect(index)->toAlignedRect());
            tile->show();
            kept.insert(file.id, tile);
        }
        qDeleteAll(m_tiles);
        m_tiles = kept;
        // Comes after m_tiles is replaced, since a finished preview looks its card up there. With
        // an empty list it clears the queue.
        m_screen->requestPreviews(wanted);
        // This is the widget's own repaint, needed for the drag rectangle, and not the screen's
        // update().
        update();
    }

protected:
    // The band in view moves with the grid when the rows above it come and go.
    void moveEvent(QMoveEvent*) override { placeTiles(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_placeholders) {
            const FileGridGeometry grid(m_areaWidth, kPlaceholderCount);
            // Uses the same count as count() gives for placeholders, so the painted cells fit the
            // height set by refresh().
            for (int index = 0; index < kPlaceholderCount; ++index)
                painter.fillRect(*grid.tileRect(index), QColor(0xE9, 0xEE, 0xF5));
        }
        if (const auto rectangle = m_screen->m_selection.rectangle()) {
            QColor fill = AppTheme::accent();
            fill.setAlphaF(0.14);
            QColor line = AppTheme::accent();
            line.setAlphaF(0.7);
            painter.setPen(QPen(line, 1));
            painter.setBrush(fill);
            painter.drawRect(*rectangle);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Events of a card come in the card's coordinates: a press at 10, 5 on a card at 200, 100
        // is 210, 105 in the grid, the system that the selection and the geometry use.
        const QPointF point = widget->mapTo(this, mouse->position().toPoint());
        FileSelection& selection = m_screen->m_selection;
        const bool shift = mouse->modifiers().testFlag(Qt::ShiftModifier);
        if (type == QEvent::MouseButtonPress) {
            selection.beginPointer(point, mouse->button() == Qt::LeftButton, shift,
                                   layoutGeometry());
        } else if (type == QEvent::MouseMove) {
            // A move event names no button of its own, so the held buttons are read here, whereas
            // the press above asks which button caused it.
            if (selection.updateDrag(point, mouse->buttons().testFlag(Qt::LeftButton),
                                     layoutGeometry(), m_screen->loadedIds()))
                m_screen->update();
        } else {
            // Read before endPointer() ends the drag; a repaint is needed only when there was a
            // rectangle to wipe.
            const bool hadRectangle = selection.rectangle().has_value();
            selection.endPointer();
            if (hadRectangle)
                update();
        }
        return false;
    }

private:
    FileDrawerScreen* m_screen;
    QScrollArea* m_scroll;
    // True at first, so the grid shows placeholders until a list has loaded.
    bool m_placeholders = true;
    // Zero until the first layOut() sets it.
    int m_areaWidth = 0;
    // The band of built cards, from m_first up to but not including m_end.
    int m_first = 0;
    int m_end = 0;
    // By file id, so a card is found again when its file changes position. The cards are children
    // of the grid.
    QHash<QString, FileTile*> m_tiles;
};

FileDrawerScreen::FileDrawerScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("file-drawer"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppTheme::pageBackground());
    setPalette(background);
    // deleteFiles() and downloadFile() ask through these two members and name no dialog
    // themselves.
    m_confirmer = confirmWithDialog;
    m_savePicker = [](QWidget* parent, QString title, QString proposedName) {
        return QFileDialog::getSaveFileName(parent, title, proposedName);
    };

    // Each keystroke starts the 320 ms anew, so typing "abc" quickly sends one request, with the
    // whole text. The selection is dropped because it belongs to the old result.
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(320);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] {
        m_selection.clear();
        startDetached(loadFirstPage(), QStringLiteral("file search"));
    });

    // Header: the title with its count, the storage card beside or below.
    m_title = new TranslatedText(QStringLiteral("파일서랍"), this);
    m_title->setFont(KitStyle::font(24, QFont::Bold));
    m_countBadge = new QLabel(this);
    m_countBadge->setObjectName(QStringLiteral("file-drawer-count"));
    m_countBadge->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:10px;padding:2px 10px;")
            .arg(KitStyle::selectedFill().name(), AppTheme::accent().name()));
    m_subtitle = new TranslatedText(
        QStringLiteral("메일 용량과 분리된 전용 공간에 직접 올린 파일을 안전하게 보관합니다."),
        this);
    m_subtitle->setWordWrap(true);
    m_subtitle->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::mutedText().name()));

    m_storageCard = new QWidget(this);
    m_storageCard->setObjectName(QStringLiteral("file-drawer-storage"));
    m_storageCard->setAttribute(Qt::WA_StyledBackground);
    m_storageCard->setStyleSheet(
        QStringLiteral(
            "#file-drawer-storage{background:white;border:1px solid %1;border-radius:14px;}")
            .arg(KitStyle::outline().name()));
    auto* storageLayout = new QVBoxLayout(m_storageCard);
    auto* storageTop = new QHBoxLayout;
    auto* storageTitle = new TranslatedText(QStringLiteral("파일 보관 용량"), m_storageCard);
    storageTitle->setFont(KitStyle::font(13, QFont::DemiBold));
    m_storageCount = new QLabel(m_storageCard);
    storageTop->addWidget(storageTitle);
    storageTop->addStretch();
    storageTop->addWidget(m_storageCount);
    m_storageUse = new QLabel(m_storageCard);
    m_storageUse->setWordWrap(true);
    m_storageUse->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::secondaryText().name()));
    m_storageBar = new QProgressBar(m_storageCard);
    // Thousandths, so the bar moves in steps of a tenth of a percent; update() scales the quota to
    // this range.
    m_storageBar->setRange(0, 1000);
    m_storageBar->setTextVisible(false);
    m_storageBar->setFixedHeight(6);
    storageLayout->addLayout(storageTop);
    storageLayout->addWidget(m_storageUse);
    storageLayout->addWidget(m_storageBar);

    // Tool row.
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("file-drawer-search"));
    m_search->setMinimumHeight(44);
    m_search->setClearButtonEnabled(true);
    keepInputDecorationTranslated(m_search, InputDecoration{.hint = QStringLiteral("파일명 검색")},
                                  [this](const InputDecoration& decoration) {
                                      m_search->setPlaceholderText(
                                          decoration.hint.value_or(QString()));
                                  });
    connect(m_search, &QLineEdit::textChanged, this, &FileDrawerScreen::onSearchChanged);
    for (const QString& key : filterKeys()) {
        auto* button = new TranslatedButton(filterLabel(key), this);
        button->setObjectName(QStringLiteral("file-drawer-filter-") + key);
        // A checkable button flips its own mark on a click; update() sets the marks from m_filter
        // again.
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, key] { setFilter(key); });
        m_filterButtons.append(button);
    }
    m_uploadButton = new TranslatedButton(QStringLiteral("파일 올리기"), this);
    m_uploadButton->setObjectName(QStringLiteral("file-drawer-upload"));
    connect(m_uploadButton, &QPushButton::clicked, this,
            [this] { startDetached(uploadFiles(), QStringLiteral("file upload")); });

    // The scroll view: error banner, selection row, the grid or the empty state, and the
    // row of the further page.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("file-drawer-scroll"));
    // The content takes the width of the view, while its height comes from its rows, above all the
    // grid's fixed height.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    m_errorBanner = new QWidget(content);
    m_errorBanner->setObjectName(QStringLiteral("file-drawer-error"));
    m_errorBanner->setAttribute(Qt::WA_StyledBackground);
    m_errorBanner->setStyleSheet(
        QStringLiteral("#file-drawer-error{background:#FDECEC;border-radius:10px;}"));
    auto* errorRow = new QHBoxLayout(m_errorBanner);
    m_errorLabel = new QLabel(m_errorBanner);
    m_errorLabel->setWordWrap(true);
    auto* closeError = new TranslatedButton(QStringLiteral("닫기"), m_errorBanner);
    connect(closeError, &QPushButton::clicked, this, [this] {
        m_errorText.reset();
        update();
    });
    errorRow->addWidget(m_errorLabel, 1);
    errorRow->addWidget(closeError);

    auto* selectionRow = new QHBoxLayout;
    m_selectionLabel = new QLabel(content);
    m_deleteAll = new TranslatedButton(QStringLiteral("전체 삭제"), content);
    m_deleteAll->setObjectName(QStringLiteral("file-drawer-delete-all"));
    m_deleteAll->setStyleSheet(
        QStringLiteral("QPushButton:enabled{color:%1;}").arg(AppTheme::error().name()));
    m_deleteSelected = new TranslatedButton(QStringLiteral("선택 삭제"), content);
    m_deleteSelected->setObjectName(QStringLiteral("file-drawer-delete-selected"));
    connect(m_deleteAll, &QPushButton::clicked, this,
            [this] { startDetached(deleteFiles(true), QStringLiteral("file delete")); });
    connect(m_deleteSelected, &QPushButton::clicked, this,
            [this] { startDetached(deleteFiles(false), QStringLiteral("file delete")); });
    // Pulling the list down to refresh it: a button here and F5, as in the mail list.
    auto* refresh = new TranslatedButton(QStringLiteral("새로고침"), content);
    refresh->setObjectName(QStringLiteral("file-drawer-refresh"));
    connect(refresh, &QPushButton::clicked, this,
            [this] { startDetached(loadFirstPage(), QStringLiteral("file list")); });
    selectionRow->addWidget(m_selectionLabel, 1);
    selectionRow->addWidget(refresh);
    selectionRow->addWidget(m_deleteAll);
    selectionRow->addWidget(m_deleteSelected);

    m_grid = new FileDrawerGrid(this, m_scroll);
    m_emptyState = new QWidget(content);
    m_emptyState->setObjectName(QStringLiteral("file-drawer-empty"));
    auto* empty = new QVBoxLayout(m_emptyState);
    auto* emptyTitle =
        new TranslatedText(QStringLiteral("아직 보관된 파일이 없습니다"), m_emptyState);
    emptyTitle->setFont(KitStyle::font(17, QFont::Bold));
    auto* emptyText = new TranslatedText(
        QStringLiteral(
            "파일을 끌어놓거나 파일 올리기 버튼으로\n메일과 분리된 공간에 보관할 수 있습니다."),
        m_emptyState);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::mutedText().name()));
    auto* firstUpload = new TranslatedButton(QStringLiteral("첫 파일 올리기"), m_emptyState);
    firstUpload->setObjectName(QStringLiteral("file-drawer-first-upload"));
    connect(firstUpload, &QPushButton::clicked, this,
            [this] { startDetached(uploadFiles(), QStringLiteral("file upload")); });
    empty->addStretch();
    empty->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    empty->addWidget(emptyText, 0, Qt::AlignHCenter);
    empty->addWidget(firstUpload, 0, Qt::AlignHCenter);
    empty->addStretch();
    m_moreRow = new QWidget(content);
    m_moreRow->setFixedHeight(64);
    auto* moreLayout = new QHBoxLayout(m_moreRow);
    moreLayout->addWidget(new CircularProgressIndicator(m_moreRow), 0, Qt::AlignCenter);

    column->addWidget(m_errorBanner);
    column->addLayout(selectionRow);
    column->addWidget(m_grid);
    column->addWidget(m_emptyState, 1);
    column->addWidget(m_moreRow);
    column->addStretch();
    m_scroll->setWidget(content);
    // Scrolling first builds the cards for the new band and then sees whether the end is near
    // enough for another page.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_grid->placeTiles();
        maybeLoadMore();
    });

    // The upload overlay over the whole drawer.
    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("file-drawer-upload-overlay"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setStyleSheet(
        QStringLiteral("#file-drawer-upload-overlay{background:rgba(15,23,42,90);}"));
    auto* overlayLayout = new QVBoxLayout(m_overlay);
    auto* overlayCard = new QWidget(m_overlay);
    overlayCard->setObjectName(QStringLiteral("file-drawer-upload-card"));
    overlayCard->setAttribute(Qt::WA_StyledBackground);
    overlayCard->setStyleSheet(
        QStringLiteral("#file-drawer-upload-card{background:white;border-radius:16px;}"));
    overlayCard->setFixedWidth(320);
    auto* cardLayout = new QVBoxLayout(overlayCard);
    auto* overlayTitle = new TranslatedText(QStringLiteral("파일 업로드"), overlayCard);
    overlayTitle->setFont(KitStyle::font(16, QFont::Bold));
    m_overlayText = new QLabel(overlayCard);
    m_overlayBar = new QProgressBar(overlayCard);
    m_overlayBar->setTextVisible(false);
    m_overlayBar->setFixedHeight(6);
    cardLayout->addWidget(overlayTitle);
    cardLayout->addWidget(m_overlayText);
    cardLayout->addWidget(m_overlayBar);
    overlayLayout->addWidget(overlayCard, 0, Qt::AlignCenter);
    m_overlay->hide();

    // Both calls touch nearly every widget made above, so they come last. layOut() gives the grid
    // its width, update() fills the widgets from the still empty page, and the load then turns on
    // the placeholders.
    layOut();
    update();
    startDetached(loadFirstPage(), QStringLiteral("file list"));
}

FileDrawerScreen::~FileDrawerScreen() {
    m_searchTimer.stop();
    // Tests the member itself, as filesApi() would create a client only to close it.
    if (m_filesApi)
        closeApiHttpClient(*m_filesApi);
}

// Creates the client at the first request; later ones share it.
FilesApi& FileDrawerScreen::filesApi() {
    if (!m_filesApi)
        m_filesApi = std::make_unique<FilesApi>();
    return *m_filesApi;
}

// Read anew for each request, so a session that changed meanwhile counts from the next request on.
// Empty when no controller is found above this view.
QString FileDrawerScreen::token() const {
    const AppController* controller = AppController::of(this);
    return controller ? controller->sessionToken : QString();
}

// In the order of m_page.items, because the selection and the detail view take positions in this
// list.
QStringList FileDrawerScreen::loadedIds() const {
    QStringList ids;
    ids.reserve(m_page.items.size());
    for (const StoredFileInfo& file : m_page.items)
        ids.append(file.id);
    return ids;
}

FileTile* FileDrawerScreen::tileOf(const QString& id) const {
    return m_grid->tileOf(id);
}

QCoro::Task<> FileDrawerScreen::loadFirstPage() {
    QPointer<FileDrawerScreen> self(this);
    // Raising the number makes every earlier list request out of date. If a search starts as 4 and
    // the next as 5, the reply to 4 finds 5 here and leaves without touching m_loading, which by
    // then belongs to request 5.
    const int generation = ++m_queryGeneration;
    m_loading = true;
    update();
    std::optional<QString> failure;
    try {
        auto task = filesApi().fetchPage(token(), m_filter, m_search->text(), 1, kPageSize);
        FilePage page = co_await task;
        if (!self || generation != m_queryGeneration)
            co_return;
        m_page = std::move(page);
        // Files that are still listed stay selected after a refresh; ids no longer in the list are
        // dropped.
        m_selection.keepOnly(loadedIds());
        m_errorText.reset();
    } catch (const FilesApiError& error) {
        // Only noted here: the screen may be gone or the query replaced, and both are checked
        // after the try block.
        failure = error.message();
    } catch (const std::exception&) {
        failure = FilesApiError::listMessage();
    }
    if (!self || generation != m_queryGeneration)
        co_return;
    // The items loaded earlier are kept, so after a failed refresh the old list comes back under
    // the error banner.
    if (failure)
        m_errorText = failure;
    m_loading = false;
    update();
}

QCoro::Task<> FileDrawerScreen::loadNextPage() {
    // One load at a time, and none while the first page is being replaced, since its number and
    // size are the base for the next one.
    if (m_loading || m_loadingMore || !m_page.hasMore)
        co_return;
    QPointer<FileDrawerScreen> self(this);
    // Takes the current number without raising it: a further page belongs to the same query and
    // must not outdate it.
    const int generation = m_queryGeneration;
    m_loadingMore = true;
    update();
    try {
        auto task = filesApi().fetchPage(token(), m_filter, m_search->text(), m_page.page + 1,
                                         m_page.pageSize);
        const FilePage next = co_await task;
        // A new search or filter during the wait makes these items part of another list, so they
        // are merged only under the same number.
        if (self && generation == m_queryGeneration)
            m_page = mergeFilePages(m_page, next);
    } catch (const FilesApiError& error) {
        if (self && generation == m_queryGeneration)
            m_errorText = error.message();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // Cleared even when the query has changed, because loadFirstPage() does not reset this flag
    // and paging would stay blocked.
    m_loadingMore = false;
    update();
    maybeLoadMore();
}

void FileDrawerScreen::maybeLoadMore() {
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // With a maximum of 3000 and the bar at 2600, 400 pixels are left, which is under 480, so the
    // next page is requested. Content that fits the view has a maximum of 0 and passes this test
    // without any scrolling.
    if (bar->maximum() - bar->value() < kLoadMoreDistance && m_page.hasMore && !m_loading &&
        !m_loadingMore)
        startDetached(loadNextPage(), QStringLiteral("file page"));
}

void FileDrawerScreen::requestPreviews(const QStringList& ids) {
    // Only the cards in view wait; those scrolled away drop out of the queue.
    m_previewQueue.clear();
    for (const QString& id : ids) {
        // Leaves out previews that are already there, that failed before or that are on their way,
        // so scrolling back and forth starts no second download.
        if (!m_previews.contains(id) && !m_previewsFailed.contains(id) &&
            !m_previewsInFlight.contains(id))
            m_previewQueue.append(id);
    }
    pumpPreviews();
}

void FileDrawerScreen::pumpPreviews() {
    // Fills the free slots in queue order; each load calls this again at its end, which keeps the
    // queue moving. An id whose file has left the list is dropped without using a slot.
    while (m_previewsInFlight.size() < kPreviewLoadsAtOnce && !m_previewQueue.isEmpty()) {
        const QString id = m_previewQueue.takeFirst();
        for (const StoredFileInfo& file : std::as_const(m_page.items)) {
            if (file.id == id) {
                // Marked before the load starts, because the load takes the mark away at its end.
                m_previewsInFlight.insert(id);
                startDetached(loadPreview(file), QStringLiteral("file preview"));
                break;
            }
        }
    }
}

// Takes the file by value, since m_page can be replaced during the download.
QCoro::Task<> FileDrawerScreen::loadPreview(StoredFileInfo file) {
    QPointer<FileDrawerScreen> self(this);
    QImage image;
    try {
        auto task = filesApi().downloadFile(token(), file.previewUrl.value_or(QString()));
        const QByteArray bytes = co_await task;
        if (!self)
            co_return;
        // Decoding runs on a worker thread so that large pictures do not hold up the interface.
        // The bytes are copied into the job, which therefore needs nothing from the screen.
        auto decoded = QtConcurrent::run([bytes] { return QImage::fromData(bytes); });
        image = co_await decoded;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // Frees the slot on success and on failure alike; left marked, the id would count against the
    // limit from then on.
    m_previewsInFlight.remove(file.id);
    // A failed download and bytes that do not decode both leave the image null, and the id is then
    // not asked for again.
    if (image.isNull()) {
        m_previewsFailed.insert(file.id);
    } else {
        m_previews.insert(file.id, image);
        // The card may have scrolled away meanwhile. The image stays in m_previews, and
        // placeTiles() gives it to the next card built for this file.
        if (FileTile* tile = m_grid->tileOf(file.id))
            tile->setPreview(image);
    }
    pumpPreviews();
}

void FileDrawerScreen::setFilter(const QString& key) {
    // The click has already flipped the button's mark, so update() sets it again; the list is not
    // reloaded.
    if (key == m_filter) {
        update();
        return;
    }
    m_filter = key;
    // The load reads m_filter as it starts, so the new key has to be set before it.
    m_selection.clear();
    startDetached(loadFirstPage(), QStringLiteral("file list"));
}

void FileDrawerScreen::onSearchChanged() {
    m_searchTimer.start();
}

// Uploads the picked files one after another, goes on past failures, reloads the list once at the
// end and only then reports. The first failure is the one shown.
QCoro::Task<> FileDrawerScreen::uploadFiles() {
    QPointer<FileDrawerScreen> self(this);
    auto picking = pickFilesWithData(this, true, kMaxFileUploadBytes);
    const std::optional<QList<PickedFile>> picked = co_await picking;
    // No value and an empty list both mean that there is nothing to upload.
    if (!self || !picked || picked->isEmpty())
        co_return;
    // The picker measured the files first and read only those that fit.
    QList<PickedFile> kept;
    for (const PickedFile& file : *picked) {
        // Both limits are included: a file of 1 byte and one of exactly the maximum are kept, an
        // empty one is not.
        if (file.size >= 1 && file.size <= kMaxFileUploadBytes)
            kept.append(file);
    }
    if (kept.isEmpty()) {
        showNotice(translate(
            this, QStringLiteral("파일 한 개는 비어 있지 않은 25MB 이하 파일이어야 합니다.")));
        co_return;
    }
    // Some files were left out but others remain, so the user is told and the upload goes on.
    if (kept.size() < picked->size())
        showNotice(translate(this, QStringLiteral("비어 있거나 25MB를 넘는 파일은 제외했습니다.")));
    m_uploading = true;
    m_uploadDone = 0;
    m_uploadTotal = static_cast<int>(kept.size());
    update();
    std::optional<QString> firstError;
    for (const PickedFile& file : std::as_const(kept)) {
        const QString name = file.name;
        try {
            // A file can pass the size test and still have no content; throwing puts it on the
            // same path as any other failure.
            if (!file.content)
                throw std::runtime_error("unreadable");
            FileUpload upload{*file.content, name, fileMimeTypeForName(name)};
            auto progress = [self](qint64 sent, qint64 total) {
                // Adds the sent share of the current file to the finished ones: with 1 of 4 done
                // and half of the second sent, (1 + 0.5) * 1000 / 4 gives 375 of 1000. The test of
                // the total avoids a division by zero, and `self` covers a report that comes after
                // the screen is gone.
                if (self && total > 0)
                    self->m_overlayBar->setValue(static_cast<int>(
                        (self->m_uploadDone + double(sent) / total) * 1000 / self->m_uploadTotal));
            };
            auto task = filesApi().uploadFile(token(), std::move(upload), progress);
            co_await task;
        } catch (const FilesApiError& error) {
            if (!firstError)
                firstError = name + QStringLiteral(": ") + error.message();
        } catch (const std::exception&) {
            // Any other failure counts as the service's own, so the run goes on.
            if (!firstError)
                firstError = name + QStringLiteral(": ") + AppError::defaultMessage();
        }
        if (!self)
            co_return;
        // Failed files count as well, so the number shown and the bar reach the total.
        ++m_uploadDone;
        update();
    }
    // The overlay goes before the reload, so the user sees the placeholders and then the new list.
    m_uploading = false;
    update();
    auto reload = loadFirstPage();
    co_await reload;
    if (!self)
        co_return;
    showNotice(firstError ? *firstError
                          : QString::number(kept.size()) +
                                translate(this, QStringLiteral("개 파일을 올렸습니다.")));
}

QCoro::Task<> FileDrawerScreen::deleteFiles(bool all) {
    QPointer<FileDrawerScreen> self(this);
    QStringList ids;
    // Collected before the question, so the files deleted are those the user was asked about, even
    // if the selection changes meanwhile.
    for (const QString& id : loadedIds()) {
        if (m_selection.isSelected(id))
            ids.append(id);
    }
    // For all files the service's own count is used, because only part of them may be loaded.
    const int count = all ? m_page.manualFileCount : static_cast<int>(ids.size());
    if (count == 0)
        co_return;
    const QString title =
        all ? translate(this, QStringLiteral("파일을 모두 삭제할까요?"))
            : QString::number(count) + translate(this, QStringLiteral("개 파일을 삭제할까요?"));
    const QString confirm =
        all ? QStringLiteral("전체 파일 삭제") : QStringLiteral("선택 파일 삭제");
    auto asked = m_confirmer(this, title, confirm);
    const bool yes = co_await asked;
    if (!yes || !self)
        co_return;
    try {
        // When deleting all, the list stays empty and the flag alone tells the service what is
        // meant.
        auto task = filesApi().deleteFiles(token(), all, all ? QStringList() : ids);
        co_await task;
    } catch (const FilesApiError& error) {
        if (self)
            showNotice(error.message());
        co_return;
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    // The ids just deleted must not stay selected while the list reloads.
    m_selection.clear();
    auto reload = loadFirstPage();
    co_await reload;
    if (self)
        showNotice(translate(this, QStringLiteral("파일 삭제를 처리했습니다.")));
}

void FileDrawerScreen::showNotice(const QString& text) {
    SnackBar::showMessage(this, text);
}

void FileDrawerScreen::selectTile(int position) {
    m_selection.selectTile(position,
                           QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier),
                           loadedIds());
    update();
}

void FileDrawerScreen::runFileAction(const StoredFileInfo& file, const QPoint& globalPosition) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("file-drawer-tile-menu"));
    const std::pair<const char*, FileAction> entries[] = {
        {"열기", FileAction::open},
        {"다운로드", FileAction::download},
        {"공유", FileAction::share},
        {"삭제", FileAction::remove},
    };
    // Each entry carries its action as a number in its data, which is turned back after the
    // choice, so the order and the translation of the labels do not matter. Deletion stands apart
    // below a separator.
    for (const auto& [korean, action] : entries) {
        if (action == FileAction::remove)
            menu.addSeparator();
        menu.addAction(translate(this, QString::fromUtf8(korean)))
            ->setData(static_cast<int>(action));
    }
    QPointer<FileDrawerScreen> self(this);
    const QAction* chosen = menu.exec(globalPosition);
    if (!self || !chosen)
        return;
    startDetached(applyFileAction(file, static_cast<FileAction>(chosen->data().toInt())),
                  QStringLiteral("file action"));
}

// The file comes by value, since its card can be deleted while a download, a question or a dialog
// is open.
QCoro::Task<> FileDrawerScreen::applyFileAction(StoredFileInfo file, FileAction action) {
    switch (action) {
    case FileAction::download: {
        auto task = downloadFile(file);
        co_await task;
        break;
    }
    case FileAction::remove: {
        const QStringList ids = loadedIds();
        const int position = static_cast<int>(ids.indexOf(file.id));
        // The file may have left the list since its menu was opened.
        if (position < 0)
            co_return;
        // deleteFiles(false) works on the selection, so this file is made the only selected one
        // first. An earlier selection is lost by this, also when the user then answers no.
        m_selection.clear();
        m_selection.selectTile(position, false, ids);
        update();
        auto task = deleteFiles(false);
        co_await task;
        break;
    }
    case FileAction::share: {
        auto task = openShareDialog(file);
        co_await task;
        break;
    }
    case FileAction::open:
        openFileDetail(file);
        break;
    }
}

void FileDrawerScreen::openFileDetail(const StoredFileInfo& file) {
    const int position = static_cast<int>(loadedIds().indexOf(file.id));
    if (position < 0)
        return;
    QPointer<FileDrawerScreen> self(this);
    // The view gets its own copy of the loaded items, so it pages through just those, and a later
    // reload does not shift its positions. With window() as host it covers the whole window, not
    // only the drawer.
    auto* view = new FileDetailView(
        filesApi(), token(), m_page.items, position,
        [self](const StoredFileInfo& shown) {
            if (self)
                startDetached(self->downloadFile(shown), QStringLiteral("file download"));
        },
        window());
    // It borrows the drawer's client, so it goes with the drawer.
    connect(this, &QObject::destroyed, view, &QObject::deleteLater);
}

QCoro::Task<> FileDrawerScreen::openShareDialog(StoredFileInfo file) {
    QPointer<FileDrawerScreen> self(this);
    QPointer<FileShareDialog> dialog = new FileShareDialog(filesApi(), token(), file, this);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return;
    // Empty when the dialog ended without a change to take over; the list then stays as it is.
    const std::optional<FileShareInfo> result = dialog->result();
    dialog->deleteLater();
    if (!self || !result)
        co_return;
    QList<StoredFileInfo> items = m_page.items;
    // Searched by id, because the list may have been reloaded while the dialog was open; if the
    // file is no longer in it, nothing changes.
    for (StoredFileInfo& item : items) {
        if (item.id == file.id)
            item = item.withShare(result->access, result->enabled, result->url);
    }
    m_page = m_page.withItems(std::move(items));
    update();
}

QCoro::Task<> FileDrawerScreen::downloadFile(StoredFileInfo file) {
    QPointer<FileDrawerScreen> self(this);
    bool saved = false;
    try {
        auto task = filesApi().downloadFile(token(), file.downloadUrl);
        // The whole file is in memory before the user is asked for a place, so a failed download
        // opens no save dialog.
        const QByteArray bytes = co_await task;
        if (!self)
            co_return;
        const QString path = m_savePicker(this, translate(this, QStringLiteral("파일 저장")),
                                          AttachmentFileName::safeBaseName(file.name));
        // An empty path means the user cancelled, which is no failure and shows no notice.
        if (path.isEmpty())
            co_return;
        // Written whole or not at all.
        QSaveFile out(path);
        // Each step runs only if the one before succeeded. After a short write commit() is not
        // reached, and QSaveFile then leaves a file already at that path untouched.
        saved = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    } catch (const std::exception&) {
        saved = false;
    }
    if (self && !saved)
        showNotice(translate(this, QStringLiteral("파일을 내려받지 못했습니다.")));
}

// Writes the whole state into the widgets and hides QWidget::update(), so a plain call in this
// class refreshes the contents. Code that changes a field shown here calls this afterwards.
void FileDrawerScreen::update() {
    m_countBadge->setText(QString::number(m_page.totalCount));
    m_storageCount->setText(QString::number(m_page.manualFileCount) +
                            translate(this, QStringLiteral("개")));
    m_storageUse->setText(formatStorageSize(m_page.quotaUsedBytes) + QStringLiteral(" / ") +
                          formatStorageSize(m_page.quotaBytes));
    // 37.5 percent gives 375 of 1000. The clamp keeps a usage above 100 percent at a full bar.
    m_storageBar->setValue(
        static_cast<int>(std::clamp(m_page.quotaUsagePercent / 100.0, 0.0, 1.0) * 1000));
    for (int i = 0; i < m_filterButtons.size(); ++i)
        m_filterButtons[i]->setChecked(filterKeys()[i] == m_filter);
    m_uploadButton->setEnabled(!m_uploading);
    m_errorBanner->setVisible(m_errorText.has_value());
    m_errorLabel->setText(m_errorText.value_or(QString()));
    const int selected = static_cast<int>(m_selection.selected().size());
    m_selectionLabel->setText(
        selected == 0 ? translate(this, QStringLiteral("파일을 눌러 선택하세요"))
                      : QString::number(selected) + translate(this, QStringLiteral("개 선택됨")));
    m_deleteAll->setEnabled(m_page.manualFileCount != 0);
    m_deleteSelected->setEnabled(selected != 0);
    const bool hasItems = !m_page.items.isEmpty();
    // While loading, the grid shows even without items, because it paints the placeholders; the
    // empty state appears only once a load has ended with none.
    m_grid->setVisible(m_loading || hasItems);
    m_emptyState->setVisible(!m_loading && !hasItems);
    // Also refreshes the cards, so it needs m_page and the selection in their final state.
    m_grid->setPlaceholders(m_loading);
    m_moreRow->setVisible(m_loadingMore);
    m_overlay->setVisible(m_uploading);
    if (m_uploading) {
        m_overlay->raise();
        m_overlayText->setText(translate(this, QStringLiteral("NCP 스토리지에 저장 중 · ")) +
                               QString::number(m_uploadDone) + u'/' +
                               QString::number(m_uploadTotal));
        // A range from 0 to 0 turns the bar into a busy indicator. With a total, 1 of 4 files
        // gives 250 of 1000, and the progress reports move on from there.
        if (m_uploadTotal == 0)
            m_overlayBar->setRange(0, 0);
        else {
            m_overlayBar->setRange(0, 1000);
            m_overlayBar->setValue(m_uploadDone * 1000 / m_uploadTotal);
        }
    }
    Q_EMIT changed();
}

// Places the header, the tool row and the scroll area by hand from the current width; `y` runs
// down the screen and each block begins below the one before.
void FileDrawerScreen::layOut() {
    const int margin = horizontalMargin(width());
    const bool compact = width() < 760;
    const int top = 24;
    const int inner = std::max(0, width() - 2 * margin);
    int y = top;
    const int titleHeight = m_title->sizeHint().height();
    m_title->setGeometry(margin, y, m_title->sizeHint().width(), titleHeight);
    m_countBadge->adjustSize();
    m_countBadge->move(margin + m_title->width() + 10,
                       y + (titleHeight - m_countBadge->height()) / 2);
    const int storageWidth = compact ? inner : 230;
    // At width 1200 the margin is 40 and the inner width 1120, so the text gets 1120 - 230 - 24 =
    // 866 beside the storage card. Below 760 both take the full inner width, one under the other.
    const int textWidth = compact ? inner : std::max(0, inner - storageWidth - 24);
    y += titleHeight + 6;
    const int subtitleHeight = m_subtitle->heightForWidth(textWidth);
    m_subtitle->setGeometry(margin, y, textWidth, subtitleHeight);
    const int storageHeight = m_storageCard->sizeHint().height();
    if (compact) {
        y += subtitleHeight + 12;
        m_storageCard->setGeometry(margin, y, storageWidth, storageHeight);
        y += storageHeight + 16;
    } else {
        m_storageCard->setGeometry(width() - margin - storageWidth, top, storageWidth,
                                   storageHeight);
        // The tool row starts below whichever of the two columns reaches further down.
        y = std::max(y + subtitleHeight, top + storageHeight) + 16;
    }
    // The tool row: the search on its own line when compact, filters and upload wrapping.
    int x = margin;
    int filtersWidth = 0;
    for (QPushButton* button : std::as_const(m_filterButtons))
        filtersWidth += std::max(56, button->sizeHint().width()) + 6;
    const int uploadWidth = std::max(120, m_uploadButton->sizeHint().width());
    if (compact) {
        m_search->setGeometry(margin, y, inner, 44);
        y += 44 + 10;
    } else {
        // The row's free space shrinks first, then the search down to its least width.
        const int room = inner - filtersWidth - uploadWidth - 10 - 12;
        // At width 800 the inner width is 736; with three filters of 56 and an upload button of
        // 120 the room is 408, the wish is 800 - 64 - 360 = 376, and the search gets 376. It never
        // goes below 260, even if the room is smaller.
        const int searchWidth =
            std::max(260, std::min(std::clamp(width() - 2 * margin - 360, 260, 460), room));
        m_search->setGeometry(margin, y, searchWidth, 44);
        x += searchWidth + 10;
    }
    for (QPushButton* button : std::as_const(m_filterButtons)) {
        const int w = std::max(56, button->sizeHint().width());
        // A button that would pass the right edge starts a new line, 44 for the row and 8 for the
        // gap further down.
        if (compact && x + w > margin + inner) {
            x = margin;
            y += 44 + 8;
        }
        button->setGeometry(x, y, w, 44);
        x += w + 6;
    }
    if (compact && x + uploadWidth > margin + inner) {
        x = margin;
        y += 44 + 8;
    }
    // The compact layout puts the button after the filters; the wide one sets it flush with the
    // right margin.
    m_uploadButton->setGeometry(compact ? x : width() - margin - uploadWidth, y, uploadWidth, 44);
    y += 44 + 16;
    m_scroll->setGeometry(0, y, width(), std::max(0, height() - y));
    // The scroll area spans the full width so that its bar sits at the window's edge; the margins
    // move inside, onto the content.
    m_scroll->widget()->layout()->setContentsMargins(margin, 0, margin, 16);
    m_grid->setAreaWidth(std::max(0, width() - 2 * margin - scrollBarRoom(m_scroll)));
    m_overlay->setGeometry(rect());
}

void FileDrawerScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        // The plain labels get their translated texts in update(), and layOut() measures texts, so
        // it has to come second.
        update();
        layOut();
    }
    QWidget::changeEvent(event);
}

void FileDrawerScreen::resizeEvent(QResizeEvent*) {
    layOut();
    // When only the height changed, setAreaWidth() returns early and places nothing, yet a taller
    // view needs more cards.
    m_grid->placeTiles();
}

void FileDrawerScreen::keyPressEvent(QKeyEvent* event) {
    // F5 refreshes like the button in the selection row; all other keys go on to the base class.
    if (event->key() == Qt::Key_F5) {
        startDetached(loadFirstPage(), QStringLiteral("file list"));
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace brindle
