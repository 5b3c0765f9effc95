/*
 * Runs the compose body: incoming HTML and pasted images are prepared on worker threads, put into
 * the text widget's document, and read back as HTML or text. Images enter m_store under their
 * names before the document gets the HTML, because the widget asks resource for them by name.
 * settle then tidies what Qt's reader made and starts the https fetches. Coroutines that use
 * members after a wait copy m_alive first and check it on resuming, since the editor may be gone
 * by then. The QtConcurrent lambdas work on captured copies only.
 */
#include "compose/editor/rich_text_editor.h"

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QDebug>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include "api/service_url.h"
#include "base/detached_task.h"
#include "compose/editor/rich_text_edit.h"
#include "compose/editor/rich_text_html_writer.h"
#include "compose/editor/rich_text_import.h"
#include "core/app_controller.h"

namespace brindle {

namespace {

constexpr QChar kLineSeparator(0x2028);
constexpr QChar kObjectMark(0xFFFC);
constexpr int kMinDisplayWidth = 320;
constexpr std::array kPastedImageTypes{"image/png", "image/jpeg", "image/gif", "image/webp"};

// Decides which images may be fetched: http, file and data names fail, and so does https without a
// host.
bool isRemote(const QString& name) {
    const QUrl url(name);
    return url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// One spelling per address, for m_fetching and for the store's remote images. QUrl lowers the case
// of scheme and host, so addresses that differ only there share one fetch.
QString remoteKey(const QString& name) {
    return QUrl(name).toString();
}

// Stands in for an embed that Qt cannot decode, which is kept all the same.
const QImage& unshownImage() {
    static const QImage image = [] {
        QImage box(48, 48, QImage::Format_RGB32);
        box.fill(QColor(0xee, 0xf1, 0xf5));
        return box;
    }();
    return image;
}

} // namespace

RichTextEditor::RichTextEditor(QWidget* parent)
    : QWidget(parent)
    , m_edit(new RichTextEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setResourceLoader([this](int type, const QUrl& name) { return resource(type, name); });
    m_edit->setPasteHandler([this](const QMimeData& source) { paste(source); });
    m_edit->setCopyWriter([this](const QTextCursor& selection) { return copy(selection); });
    // Each change of width starts the 150 ms over, so dragging a window edge ends in one round of
    // decoding, not one per step.
    m_rescale.setSingleShot(true);
    m_rescale.setInterval(150);
    connect(&m_rescale, &QTimer::timeout, this, &RichTextEditor::rescaleImages);
    connect(m_edit, &RichTextEdit::viewportWidthChanged, this, [this] { m_rescale.start(); });
    connect(m_edit, &QTextEdit::textChanged, this, &RichTextEditor::contentChanged);
}

RichTextEditor::~RichTextEditor() {
    *m_alive = false;
    // Deleting the manager deletes its running replies too. m_alive is already false, so a fetch
    // that resumes now returns before it touches its reply.
    m_network.reset();
    // The text widget goes while the store and timer it calls are still here.
    disconnect(m_edit, nullptr, this, nullptr);
    delete m_edit;
}

QTextEdit* RichTextEditor::textEdit() const {
    return m_edit;
}

void RichTextEditor::setPlaceholderText(const QString& text) {
    m_edit->setPlaceholderText(text);
}

// Reads the serial and width on the UI thread and gives the worker copies. pasteImage draws from
// the same counter, so no serial is used twice.
QCoro::Task<PreparedRichText> RichTextEditor::prepare(QString html, RichTextSource source) {
    const int serial = ++m_serial;
    const int width = displayWidth();
    const bool sanitize = source == RichTextSource::foreign;
    auto work = QtConcurrent::run([html = std::move(html), sanitize, serial, width] {
        return RichTextImport::prepare(html, sanitize, serial, width);
    });
    PreparedRichText prepared = co_await work;
    co_return prepared;
}

void RichTextEditor::adopt(PreparedRichText& prepared) {
    for (auto& [name, image] : prepared.images)
        m_store.insert(name, std::move(image));
    prepared.images.clear();
}

QCoro::Task<> RichTextEditor::setDocumentHtml(QString html, RichTextSource source) {
    const std::shared_ptr<bool> alive = m_alive;
    // The last call wins: if a second starts while the first is being prepared, the first resumes
    // with serial 1 against a counter of 2 and leaves the document alone.
    const int serial = ++m_documentSerial;
    auto task = prepare(std::move(html), source);
    PreparedRichText prepared = co_await task;
    if (!*alive || serial != m_documentSerial)
        co_return;
    // Cleared only now, so the old document keeps its images during the wait. The new ones must be
    // in before settle runs, or it would remove them as unknown.
    m_store.clearEmbeds();
    adopt(prepared);
    QTextDocument* document = m_edit->document();
    // Switching undo off empties the undo stack, so nobody can step back into a document whose
    // embeds were just cleared.
    document->setUndoRedoEnabled(false);
    m_edit->setHtml(prepared.html);
    settle(false);
    document->setUndoRedoEnabled(true);
    m_edit->moveCursor(QTextCursor::Start);
}

QCoro::Task<> RichTextEditor::insertHtml(QString html, RichTextSource source) {
    const std::shared_ptr<bool> alive = m_alive;
    // Taken before the wait, so the insert lands where the caret was when it was asked for; Qt
    // shifts the cursor along with edits made meanwhile.
    QTextCursor cursor = m_edit->textCursor();
    auto task = prepare(std::move(html), source);
    PreparedRichText prepared = co_await task;
    if (!*alive)
        co_return;
    adopt(prepared);
    cursor.insertHtml(prepared.html);
    // Joined to the insert, so that one undo takes back both.
    settle(true);
    m_edit->setTextCursor(cursor);
}

void RichTextEditor::insertImage(const QString& dataUrl) {
    const QString html = QStringLiteral("<img src=\"") + RichTextHtmlWriter::escaped(dataUrl) +
                         QStringLiteral("\">");
    startDetached(insertHtml(html, RichTextSource::convertedMail), QStringLiteral("image insert"));
}

// The walk only notes what must go, because removing text during it would upset the block and
// fragment iterators.
void RichTextEditor::settle(bool joinPreviousEdit) {
    QTextDocument* document = m_edit->document();
    // Ranges to remove, by position; removed from the end so that positions hold.
    QList<std::pair<int, int>> removals;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text() == QString(kLineSeparator)) {
            removals.append({block.position(), 1});
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            if (m_store.find(name))
                continue;
            if (isRemote(name)) {
                requestRemote(name);
                continue;
            }
            // Equal images in a row share one fragment, so the length can be more than 1.
            removals.append({fragment.position(), fragment.length()});
        }
    }
    if (removals.isEmpty())
        return;
    QTextCursor cursor(document);
    if (joinPreviousEdit)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    // With notes {5, 1} and {9, 1}, position 9 goes first and 5 still points at the right
    // character.
    for (auto it = removals.crbegin(); it != removals.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

// Has to answer at once, so a remote image that is not here yet gives a null image and fetchRemote
// supplies the real one later. Other types, such as style sheets, get an empty string.
QVariant RichTextEditor::resource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource)
        return QString();
    const QString text = name.toString();
    if (const RichTextImage* image = m_store.find(text))
        return image->display.isNull() ? unshownImage() : image->display;
    if (const QImage* image = m_store.findRemote(remoteKey(text)))
        return *image;
    if (isRemote(text))
        requestRemote(text);
    return QImage();
}

// Tells the writer what to put in src: an embed becomes its data URL, an https image keeps its
// address, and for anything else the empty result makes the writer leave the image out.
QString RichTextEditor::imageSource(const QString& name) const {
    if (m_store.find(name))
        return m_store.dataUrl(name);
    return isRemote(name) ? name : QString();
}

QString RichTextEditor::toHtml() const {
    const RichTextHtmlWriter writer([this](const QString& name) { return imageSource(name); });
    return writer.write(*m_edit->document());
}

QString RichTextEditor::toPlainText() const {
    QString text = m_edit->toPlainText().remove(kObjectMark);
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    return text.remove(trailing);
}

// An image or a single blank counts as content, so toPlainText can be empty while this is false.
bool RichTextEditor::isEmpty() const {
    return m_edit->document()->isEmpty();
}

// Tries image, then HTML, then text, and stops at the first kind offered; a refused image does not
// fall back to the HTML beside it. source is read out here, because the coroutines go on after
// this call returns.
void RichTextEditor::paste(const QMimeData& source) {
    const bool image =
        source.hasImage() ||
        std::any_of(kPastedImageTypes.begin(), kPastedImageTypes.end(),
                    [&](const char* type) { return source.hasFormat(QLatin1String(type)); });
    if (image) {
        QByteArray bytes;
        QString type;
        for (const char* format : kPastedImageTypes) {
            if (source.hasFormat(QLatin1String(format))) {
                bytes = source.data(QLatin1String(format));
                type = QLatin1String(format);
                break;
            }
        }
        if (bytes.size() > RichTextImport::kMaxImageBytes) {
            qDebug() << "pasted image refused:" << bytes.size() << "bytes";
            return;
        }
        // The picture itself is used only when no encoded bytes were offered; pasteImage then
        // encodes it as PNG.
        const QImage image = bytes.isEmpty() ? qvariant_cast<QImage>(source.imageData()) : QImage();
        startDetached(pasteImage(m_edit->textCursor(), bytes, type, image),
                      QStringLiteral("image paste"));
        return;
    }
    if (source.hasHtml()) {
        startDetached(insertHtml(source.html(), RichTextSource::foreign), QStringLiteral("paste"));
        return;
    }
    if (source.hasText())
        m_edit->insertPlainText(source.text());
}

QCoro::Task<> RichTextEditor::pasteImage(QTextCursor cursor, QByteArray bytes, QString mimeType,
                                         QImage image) {
    const std::shared_ptr<bool> alive = m_alive;
    const int serial = ++m_serial;
    const int width = displayWidth();
    auto work = QtConcurrent::run([bytes, mimeType, image, width]() mutable {
        if (bytes.isEmpty()) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            mimeType = QStringLiteral("image/png");
        }
        RichTextImage decoded{.bytes = bytes, .mimeType = mimeType};
        // Checked again because paste could not measure a PNG made just above. One that is too
        // large leaves display null and is refused after the wait.
        if (bytes.size() <= RichTextImport::kMaxImageBytes)
            decoded.display = RichTextImport::decodeForDisplay(bytes, width, &decoded.size);
        return decoded;
    });
    RichTextImage decoded = co_await work;
    if (!*alive)
        co_return;
    if (decoded.display.isNull()) {
        qDebug() << "pasted image refused:" << decoded.bytes.size() << "bytes";
        co_return;
    }
    const QString name = RichTextImageStore::embedName(serial, 0);
    // Stored before it is inserted, so that resource finds the name when the layout asks for it.
    m_store.insert(name, std::move(decoded));
    QTextImageFormat format;
    format.setName(name);
    cursor.insertImage(format);
    m_edit->setTextCursor(cursor);
}

QMimeData* RichTextEditor::copy(const QTextCursor& selection) const {
    auto* data = new QMimeData;
    // The selection becomes a document of its own, so the writer behind toHtml can write it.
    // Embeds travel as data URLs and do not depend on this editor's store.
    QTextDocument fragment;
    QTextCursor(&fragment).insertFragment(selection.selection());
    const RichTextHtmlWriter writer([this](const QString& name) { return imageSource(name); });
    data->setHtml(writer.write(fragment));
    data->setText(fragment.toPlainText().remove(kObjectMark));
    return data;
}

void RichTextEditor::requestRemote(const QString& url) {
    const QString key = remoteKey(url);
    if (m_fetching.contains(key) || m_store.findRemote(key))
        return;
    // Addresses stay in the set even after a failed fetch, so each is requested once per editor.
    // Otherwise every call of resource for a missing image could start another request.
    m_fetching.insert(key);
    startDetached(fetchRemote(key), QStringLiteral("image fetch"));
}

QNetworkAccessManager& RichTextEditor::network() {
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    return *m_network;
}

QCoro::Task<> RichTextEditor::fetchRemote(QString address) {
    const std::shared_ptr<bool> alive = m_alive;
    const QUrl url(address);
    QNetworkRequest request(url);
    // A redirect could carry the token to another origin, or the fetch to a scheme of
    // the editor's refusal.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(30000);
    QString token;
    if (const AppController* controller = AppController::of(this))
        token = controller->sessionToken;
    const HttpHeaders headers = bearerHeaderFor(url, token);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key(), it.value());
    QNetworkReply* reply = network().get(request);
    // total is -1 when the server names no length, so the bytes received are checked as well.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64 total) {
                         if (received > kMaxRemoteImageBytes || total > kMaxRemoteImageBytes)
                             reply->abort();
                     });
    co_await qCoro(reply).waitForFinished();
    if (!*alive)
        co_return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect that is not followed ends without an error, so the status has to be 200 too.
    const QByteArray bytes =
        reply->error() == QNetworkReply::NoError && status == 200 ? reply->readAll() : QByteArray();
    reply->deleteLater();
    if (bytes.isEmpty() || bytes.size() > kMaxRemoteImageBytes)
        co_return;
    const int width = displayWidth();
    auto decode = QtConcurrent::run(
        [bytes, width] { return RichTextImport::decodeForDisplay(bytes, width); });
    const QImage image = co_await decode;
    if (!*alive || image.isNull())
        co_return;
    // address is already in the form of remoteKey, so resource finds the image. The document holds
    // on to images it has loaded and needs the new one put in as well.
    m_store.insertRemote(address, image);
    m_edit->document()->addResource(QTextDocument::ImageResource, url, image);
    relayout();
}

// With a margin of 4 on each side, a viewport of 700 gives 692, while one of 200 gives the minimum
// of 320.
int RichTextEditor::displayWidth() const {
    const int margins = 2 * qRound(m_edit->document()->documentMargin());
    return std::max(kMinDisplayWidth, m_edit->viewport()->width() - margins);
}

void RichTextEditor::rescaleImages() {
    const int width = displayWidth();
    for (const QString& name : m_store.embedNames()) {
        const RichTextImage* image = m_store.find(name);
        // The wanted width is that of the image or the view, whichever is less. In a view of 692,
        // a 1200 wide image shown at 692 and a 200 wide one shown at 200 are both skipped.
        if (!image->display.isNull() &&
            image->display.width() != std::min(image->size.width(), width))
            startDetached(redisplay(name, image->bytes, width), QStringLiteral("image rescale"));
    }
}

// Decodes from the original bytes, so an image regains detail when the window grows. The result is
// dropped if the width changed again or the embed was cleared during the wait.
QCoro::Task<> RichTextEditor::redisplay(QString name, QByteArray bytes, int width) {
    const std::shared_ptr<bool> alive = m_alive;
    auto decode = QtConcurrent::run(
        [bytes, width] { return RichTextImport::decodeForDisplay(bytes, width); });
    QImage image = co_await decode;
    if (!*alive || image.isNull() || width != displayWidth() || !m_store.find(name))
        co_return;
    m_store.setDisplay(name, image);
    m_edit->document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    relayout();
}

// An image that arrives or changes size shifts the text below it, so the document must be laid out
// again, not just repainted.
void RichTextEditor::relayout() {
    QTextDocument* document = m_edit->document();
    document->markContentsDirty(0, document->characterCount());
    m_edit->viewport()->update();
}

} // namespace brindle
