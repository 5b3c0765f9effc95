#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QMenu;
class QTextCharFormat;
class QToolButton;

namespace brindle {

class RichTextEditor;
enum class Glyph;

// The formatting row over an editor, with the compose form's attach and image buttons.
// It offers only what the editor's HTML writer keeps.
class RichTextToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 38;

    explicit RichTextToolbar(RichTextEditor* editor, QWidget* parent = nullptr);

    // "파일 첨부".
    void setAttachAction(std::function<void()> action);
    // "본문 이미지": the data: URL of the image to insert, or none.
    void setImageSource(std::function<QCoro::Task<std::optional<QString>>()> source);

    // The colours of the palette pop-ups, in order.
    static const QList<QColor>& paletteColours();
    // The sizes offered in pixels; the second is the editor's own, written as no size.
    static const QList<int>& textSizes();

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* addButton(const QString& objectName, Glyph glyph, const QString& label);
    void addSeparator();
    void insertPickedImage();
    QMenu* paletteMenu(bool background);
    QMenu* sizeMenu();
    void mergeFormat(const QTextCharFormat& format);
    void toggleList(bool ordered);
    void changeIndent(int step);
    void setAlignment(Qt::Alignment alignment);
    void editLink();
    void clearFormat();
    void updateStates();
    void retranslate();

    RichTextEditor* m_editor;
    QToolButton* m_bold;
    QToolButton* m_italic;
    QToolButton* m_underline;
    QToolButton* m_strike;
    QToolButton* m_undo;
    QToolButton* m_redo;
    QList<QToolButton*> m_buttons;
    std::function<void()> m_attachAction;
    std::function<QCoro::Task<std::optional<QString>>()> m_imageSource;
};

} // namespace brindle
