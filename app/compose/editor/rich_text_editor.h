#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QTextEdit;
class QToolButton;

namespace brindle {

// Where a document's HTML comes from: the message conversion's output is safe already;
// anything else (a signature block, a paste) is sanitised on the way in.
enum class RichTextSource { convertedMail, foreign };

// The compose body: rich text with image embeds, written out as clean HTML.
class RichTextEditor : public QWidget {
    Q_OBJECT

public:
    explicit RichTextEditor(QWidget* parent = nullptr);

    void setPlaceholderText(const QString& text);

    // Replaces the document. data: images are decoded off the UI thread first.
    QCoro::Task<> setDocumentHtml(QString html, RichTextSource source);
    // Inserts at the cursor.
    QCoro::Task<> insertHtml(QString html, RichTextSource source);
    // An image embed at the cursor, from a data: URL.
    void insertImage(const QString& dataUrl);

    // The document as HTML, its images as data: URLs.
    QString toHtml() const;
    // The document as text, without image marks and trailing blanks.
    QString toPlainText() const;
    bool isEmpty() const;

    QTextEdit* textEdit() const { return m_edit; }

Q_SIGNALS:
    void contentChanged();

private:
    QTextEdit* m_edit;
};

// The formatting row over an editor, with the compose form's attach and image buttons.
class RichTextToolbar : public QWidget {
    Q_OBJECT

public:
    explicit RichTextToolbar(RichTextEditor* editor, QWidget* parent = nullptr);

    // "파일 첨부".
    void setAttachAction(std::function<void()> action);
    // "본문 이미지": the data: URL of the image to insert, or none.
    void setImageSource(std::function<QCoro::Task<std::optional<QString>>()> source);

private:
    RichTextEditor* m_editor;
    QToolButton* m_attach;
    QToolButton* m_image;
    std::function<void()> m_attachAction;
    std::function<QCoro::Task<std::optional<QString>>()> m_imageSource;
};

} // namespace brindle
