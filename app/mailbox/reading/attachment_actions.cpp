/*
 * Saves one attachment to disk and opens the image preview for a tapped one, both only when the
 * content is present. A save suspends twice, first for the file dialog and then for the write on a
 * pool thread, so the widget that asked may be gone by the end. The preview gets a list of the
 * images alone, with the tapped index translated into it.
 */
#include "mailbox/reading/attachment_actions.h"

#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include "i18n/translate.h"
#include "mailbox/reading/attachment_image_preview.h"
#include "mailbox/session/attachment_file_name.h"
#include "ui/overlay_route.h"
#include "ui/snack_bar.h"

namespace brindle {

namespace {

// QSaveFile writes to a temporary file and replaces the target in commit(), so after a failed
// open, a short write or a failed commit a file already at the path keeps its old content.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

bool hasAttachmentContent(const MailAttachmentInfo& attachment) {
    return attachment.content && !attachment.content->isEmpty();
}

bool isPreviewableAttachment(const MailAttachmentInfo& attachment) {
    return attachment.mediaType.startsWith(QStringLiteral("image/"), Qt::CaseInsensitive) &&
           hasAttachmentContent(attachment);
}

// The attachment is taken by value because the coroutine outlives the call: the caller's list may
// change while the dialog is open.
QCoro::Task<> saveAttachment(QWidget* context, MailAttachmentInfo attachment) {
    if (!context || !hasAttachmentContent(attachment))
        co_return;
    QPointer<QWidget> view(context);
    QPointer<QFileDialog> dialog =
        new QFileDialog(context->window(), translate(context, QStringLiteral("첨부파일 저장")));
    dialog->setObjectName(QStringLiteral("attachment-save-dialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Only the safe base name is proposed: a name from mail never picks the folder.
    dialog->selectFile(AttachmentFileName::safeBaseName(attachment.fileName));
    dialog->open();
    const std::optional<int> result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The window may have been destroyed and have taken its child dialog along.
    if (!dialog)
        co_return;
    // Read before it goes: the finished signal resumes us after the dialog has closed.
    const QStringList chosen = dialog->selectedFiles();
    dialog->deleteLater();
    if (!result || *result != QDialog::Accepted || chosen.isEmpty())
        co_return;
    const QString path = chosen.first();
    const QByteArray bytes = *attachment.content;
    QFuture<bool> writing = QtConcurrent::run(writeWhole, path, bytes);
    const bool written = co_await writing;
    if (!written && view && view->isVisible())
        SnackBar::showMessage(view,
                              translate(view, QStringLiteral("첨부파일을 저장하지 못했습니다.")));
}

void showAttachmentPreview(QWidget* context, const QList<MailAttachmentInfo>& attachments,
                           int index) {
    if (!context || index < 0 || index >= attachments.size())
        return;
    // For a PDF followed by two images, index 2 gives a list of two and a start of 1; index 0
    // leaves start at -1, and no preview opens.
    QList<MailAttachmentInfo> images;
    int start = -1;
    for (int i = 0; i < attachments.size(); ++i) {
        if (!isPreviewableAttachment(attachments.at(i)))
            continue;
        if (i == index)
            start = static_cast<int>(images.size());
        images.append(attachments.at(i));
    }
    if (start < 0)
        return;
    auto* route = new OverlayRoute(context->window());
    route->setObjectName(QStringLiteral("attachment-preview-route"));
    route->setBarrierColor(QColor(0x0B, 0x12, 0x20, 230));
    route->setTransition(160, QEasingCurve::OutCubic);
    route->setAccessibleName(translate(context, QStringLiteral("첨부파일 미리보기 닫기")));
    auto* preview = new AttachmentImagePreview(images, start, route);
    // The preview covers the whole route, so it gets the presses on the dark ground and asks for
    // the close itself.
    route->setPageLayout([preview](OverlayRoute& shown) { preview->setGeometry(shown.rect()); });
    QObject::connect(preview, &AttachmentImagePreview::closeRequested, route,
                     [route] { route->close(); });
    preview->show();
    route->open();
}

} // namespace brindle
