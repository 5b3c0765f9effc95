#pragma once

#include <functional>

#include <QImage>
#include <QTransform>
#include <QWidget>

#include "api/files_api.h"

class QLabel;
class QPushButton;
class QStackedWidget;

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace brindle {

// An image that fits the area whole, zoomed by the wheel in steps between 1.0 and 5.0
// and panned by dragging, painted through its transformation.
class FileImageZoomView : public QWidget {
    Q_OBJECT

public:
    FileImageZoomView(const QString& fileName, QWidget* parent = nullptr);

    void setImage(const QImage& image);
    bool hasImage() const { return !m_image.isNull(); }
    double scale() const { return m_scale; }
    const QTransform& transform() const { return m_transform; }
    // Applies one wheel notch: down zooms out, up zooms in.
    void zoomByWheel(double verticalDelta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_fileName;
    QImage m_image;
    QTransform m_transform;
    double m_scale = 1.0;
    QPointF m_dragFrom;
};

// Two snapshots of the page view sliding past each other, over the live pages.
class FilePageSlide : public QWidget {
    Q_OBJECT

public:
    explicit FilePageSlide(QWidget* parent);

    // `direction` 1 moves the next file in from the right, -1 the previous from the left.
    void start(QPixmap from, QPixmap to, int direction);
    bool isRunning() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* m_animation;
    QPixmap m_from;
    QPixmap m_to;
    int m_direction = 1;
};

// The files one at a time over the window, on a dark panel: the image with zoom or the
// type badge, the name with its source, size and date, download, previous and next.
class FileDetailView : public QWidget {
    Q_OBJECT

public:
    using Download = std::function<void(const StoredFileInfo& file)>;

    FileDetailView(FilesApi& filesApi, QString token, QList<StoredFileInfo> files, int start,
                   Download download, QWidget* host);

    int currentPosition() const { return m_current; }
    void showAdjacent(int step);
    FileImageZoomView* zoomViewOf(int position) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPosition(int position);
    QRect panelRect() const;

    QList<StoredFileInfo> m_files;
    int m_current;
    Download m_download;
    QWidget* m_panel;
    QStackedWidget* m_pages;
    QLabel* m_name;
    QLabel* m_meta;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_close;
    QPushButton* m_downloadButton;
    // The entrance (a fade while the panel grows to its size) and the slide between files.
    QVariantAnimation* m_entrance = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    FilePageSlide* m_slide = nullptr;
};

} // namespace brindle
