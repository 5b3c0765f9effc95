#pragma once

#include <memory>

#include <QImage>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "compose/editor/rich_text_image_store.h"

class QMimeData;
class QNetworkAccessManager;
class QTextCursor;
class QTextEdit;

namespace brindle {

class RichTextEdit;
struct PreparedRichText;

// Where a document's HTML comes from: the message conversion's output is safe already;
// anything else (a signature block, a paste) is sanitised on the way in.
enum class RichTextSource { convertedMail, foreign };

// The compose body: rich text with image embeds, written out as clean HTML.
class RichTextEditor : public QWidget {
    Q_OBJECT

public:
    // Fetched https images above this are not shown.
    static constexpr qint64 kMaxRemoteImageBytes = 10 * 1024 * 1024;

    explicit RichTextEditor(QWidget* parent = nullptr);
    ~RichTextEditor() override;

    void setPlaceholderText(const QString& text);

    // Replaces the document. data: images are decoded off the UI thread first.
    QCoro::Task<> setDocumentHtml(QString html, RichTextSource source);
    // Inserts at the cursor.
    QCoro::Task<> insertHtml(QString html, RichTextSource source);
    // An image embed at the cursor, from a data: URL; decoded off the UI thread.
    void insertImage(const QString& dataUrl);

    // The document as HTML, its images as data: URLs.
    QString toHtml() const;
    // The document as text, without image marks and trailing blanks.
    QString toPlainText() const;
    bool isEmpty() const;

    QTextEdit* textEdit() const;
    const RichTextImageStore& imageStore() const { return m_store; }

Q_SIGNALS:
    void contentChanged();

private:
    QCoro::Task<PreparedRichText> prepare(QString html, RichTextSource source);
    void adopt(PreparedRichText& prepared);
    // Empties blocks that Qt's reader filled with a lone line break, drops images that
    // the editor may not load and starts the fetch of https images.
    void settle(bool joinPreviousEdit);
    QVariant resource(int type, const QUrl& name);
    QString imageSource(const QString& name) const;
    void paste(const QMimeData& source);
    QMimeData* copy(const QTextCursor& selection) const;
    QCoro::Task<> pasteImage(QTextCursor cursor, QByteArray bytes, QString mimeType, QImage image);
    void requestRemote(const QString& url);
    QCoro::Task<> fetchRemote(QString url);
    void rescaleImages();
    QCoro::Task<> redisplay(QString name, QByteArray bytes, int width);
    void relayout();
    int displayWidth() const;
    QNetworkAccessManager& network();

    RichTextEdit* m_edit;
    RichTextImageStore m_store;
    QSet<QString> m_fetching;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QTimer m_rescale;
    // Cleared first in the destructor: work that resumes then touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_serial = 0;
    int m_documentSerial = 0;
};

} // namespace brindle

#include "compose/editor/rich_text_toolbar.h"
