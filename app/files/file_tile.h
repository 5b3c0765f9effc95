#pragma once

#include <QImage>
#include <QWidget>

#include "api/files_api.h"

class QVariantAnimation;

namespace brindle {

class HoverAnimation;

// One stored file as a card: its type badge in a rounded preview frame, the selection
// check, the name in up to two lines and where it came from with its size.
class FileTile : public QWidget {
    Q_OBJECT

public:
    FileTile(StoredFileInfo file, bool selected, QWidget* parent = nullptr);

    const StoredFileInfo& file() const { return m_file; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setFile(StoredFileInfo file);
    // The decoded preview that covers the frame; a null image shows the type badge.
    void setPreview(const QImage& preview);
    bool hasPreview() const { return !m_preview.isNull(); }

Q_SIGNALS:
    void selectRequested();
    void openRequested();
    void menuRequested(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void announce();

    StoredFileInfo m_file;
    bool m_selected;
    bool m_hovered = false;
    // The preview's zoom under the pointer and the check's fill, eased.
    HoverAnimation* m_zoom;
    QVariantAnimation* m_check;
    QImage m_preview;
};

} // namespace brindle
