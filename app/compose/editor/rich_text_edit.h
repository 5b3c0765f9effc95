#pragma once

#include <functional>

#include <QTextEdit>

namespace brindle {

// The text widget under the editor. Resources come only from the editor (Qt's own
// loader would read local files and decode data: URLs on the UI thread); pastes and
// copies go through the editor too.
class RichTextEdit : public QTextEdit {
    Q_OBJECT

public:
    using ResourceLoader = std::function<QVariant(int type, const QUrl& name)>;
    using PasteHandler = std::function<void(const QMimeData& source)>;
    using CopyWriter = std::function<QMimeData*(const QTextCursor& selection)>;

    explicit RichTextEdit(QWidget* parent = nullptr);

    void setResourceLoader(ResourceLoader loader) { m_loader = std::move(loader); }
    void setPasteHandler(PasteHandler handler) { m_paste = std::move(handler); }
    void setCopyWriter(CopyWriter writer) { m_copy = std::move(writer); }

    QVariant loadResource(int type, const QUrl& name) override;

Q_SIGNALS:
    void viewportWidthChanged(int width);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ResourceLoader m_loader;
    PasteHandler m_paste;
    CopyWriter m_copy;
    int m_viewportWidth = -1;
};

} // namespace brindle
