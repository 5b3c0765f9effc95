#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "api/files_api.h"
#include "files/file_selection.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace brindle {

class FileTile;
class FileDrawerGrid;
class TranslatedText;

// The file drawer: the account's stored files as a grid of cards with the storage use,
// searched, filtered, paged on while scrolling, uploaded and deleted.
class FileDrawerScreen : public QWidget {
    Q_OBJECT

public:
    // Whether the user confirmed the deletion titled `title` with the `confirm` button.
    using DeleteConfirmer =
        std::function<QCoro::Task<bool>(QWidget* parent, QString title, QString confirm)>;

    // Where to save a download, the proposed name given; empty when cancelled.
    using SavePathPicker =
        std::function<QString(QWidget* parent, QString title, QString proposedName)>;
    enum class FileAction { open, download, share, remove };

    static constexpr int kPageSize = 60;

    explicit FileDrawerScreen(QWidget* parent = nullptr);
    ~FileDrawerScreen() override;

    void setDeleteConfirmer(DeleteConfirmer confirmer) { m_confirmer = std::move(confirmer); }
    void setSavePathPicker(SavePathPicker picker) { m_savePicker = std::move(picker); }

    const FilePage& page() const { return m_page; }
    QString filter() const { return m_filter; }
    const FileSelection& selection() const { return m_selection; }
    std::optional<QString> errorText() const { return m_errorText; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool isUploading() const { return m_uploading; }
    int uploadDone() const { return m_uploadDone; }
    int uploadTotal() const { return m_uploadTotal; }

    QCoro::Task<> loadFirstPage();
    QCoro::Task<> loadNextPage();
    void setFilter(const QString& key);
    void onSearchChanged();
    QCoro::Task<> uploadFiles();
    QCoro::Task<> deleteFiles(bool all);
    void showNotice(const QString& text);
    void selectTile(int position);
    // Shows the tile menu at the screen point and runs the chosen action.
    void runFileAction(const StoredFileInfo& file, const QPoint& globalPosition);
    QCoro::Task<> applyFileAction(StoredFileInfo file, FileAction action);
    QCoro::Task<> downloadFile(StoredFileInfo file);
    // Opens the detail view over the window at the file, when it is loaded.
    void openFileDetail(const StoredFileInfo& file);
    // Opens the share dialog and applies what its close button gives to the list.
    QCoro::Task<> openShareDialog(StoredFileInfo file);
    // The tile of a file while it is built, for tests and the pointer operations.
    FileTile* tileOf(const QString& id) const;

Q_SIGNALS:
    // Every change of what the drawer shows.
    void changed();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FilesApi& filesApi();
    QString token() const;
    QStringList loadedIds() const;
    void update();
    void layOut();
    void maybeLoadMore();
    // Previews of the cards in view: a few loads at a time, decoded off the UI thread,
    // kept by file id.
    void requestPreviews(const QStringList& ids);
    void pumpPreviews();
    QCoro::Task<> loadPreview(StoredFileInfo file);

    std::unique_ptr<FilesApi> m_filesApi;
    FilePage m_page;
    QString m_filter = QStringLiteral("all");
    QTimer m_searchTimer;
    FileSelection m_selection;
    std::optional<QString> m_errorText;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_uploading = false;
    int m_uploadDone = 0;
    int m_uploadTotal = 0;
    // Raised by every new query; pages asked for an older one are dropped.
    int m_queryGeneration = 0;
    QHash<QString, QImage> m_previews;
    QSet<QString> m_previewsFailed;
    QSet<QString> m_previewsInFlight;
    QStringList m_previewQueue;
    DeleteConfirmer m_confirmer;
    SavePathPicker m_savePicker;

    TranslatedText* m_title;
    QLabel* m_countBadge;
    TranslatedText* m_subtitle;
    QWidget* m_storageCard;
    QLabel* m_storageCount;
    QLabel* m_storageUse;
    QProgressBar* m_storageBar;
    QLineEdit* m_search;
    QList<QPushButton*> m_filterButtons;
    QPushButton* m_uploadButton;
    QScrollArea* m_scroll;
    QWidget* m_errorBanner;
    QLabel* m_errorLabel;
    QLabel* m_selectionLabel;
    QPushButton* m_deleteAll;
    QPushButton* m_deleteSelected;
    FileDrawerGrid* m_grid;
    QWidget* m_emptyState;
    QWidget* m_moreRow;
    QWidget* m_overlay;
    QLabel* m_overlayText;
    QProgressBar* m_overlayBar;

    friend class FileDrawerGrid;
};

} // namespace brindle
