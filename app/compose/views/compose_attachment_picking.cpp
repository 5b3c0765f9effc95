/*
 * Turns picked files into attachments or an inline data: URL, applying the size limit and skipping
 * files without content. The two coroutines await the picker and watch the context widget through
 * a QPointer, because it can be destroyed while the picker is open.
 */
#include "compose/views/compose_attachment_picking.h"

#include <QPointer>
#include <QWidget>

#include "compose/views/compose_mime_type.h"
#include "i18n/translate.h"
#include "ui/snack_bar.h"

namespace brindle {

QList<ComposeAttachment> acceptPickedAttachments(QWidget* context, const QList<PickedFile>& files) {
    QList<ComposeAttachment> accepted;
    for (const PickedFile& file : files) {
        // The size is tested before the content, so a file over the limit gets its message even if
        // its content is absent. Exactly 10485760 bytes still passes; one byte more doesn't, and
        // the loop goes on with the next file.
        if (file.size > kMaxComposeFileBytes) {
            SnackBar::showMessage(
                context,
                file.name +
                    translate(context, QStringLiteral("은 10MB를 초과해 첨부할 수 없습니다.")));
            continue;
        }
        if (!file.content || file.content->isEmpty())
            continue;
        accepted.append({file.name, *file.content, composeMimeTypeForName(file.name)});
    }
    return accepted;
}

QCoro::Task<std::optional<QList<ComposeAttachment>>> pickComposeAttachments(QWidget* context) {
    QPointer<QWidget> self(context);
    auto picking = pickFilesWithData(context, true, kMaxComposeFileBytes);
    const std::optional<QList<PickedFile>> picked = co_await picking;
    if (!self || !picked)
        co_return std::nullopt;
    // A pick whose files were all refused returns an empty list, which differs from the nullopt of
    // a cancelled pick.
    co_return acceptPickedAttachments(context, *picked);
}

QCoro::Task<std::optional<QString>> pickComposeInlineImage(QWidget* context) {
    QPointer<QWidget> self(context);
    auto picking = pickFilesWithData(context, false, kMaxComposeFileBytes, PickFileKind::image);
    const std::optional<QList<PickedFile>> picked = co_await picking;
    if (!picked || picked->isEmpty())
        co_return std::nullopt;
    const PickedFile& image = picked->first();
    if (image.size > kMaxComposeFileBytes) {
        // Only the message needs the widget; the size check and the result don't depend on it.
        if (self)
            SnackBar::showMessage(
                context, translate(context, QStringLiteral(
                                                "본문 이미지는 10MB 이하만 추가할 수 있습니다.")));
        co_return std::nullopt;
    }
    if (!image.content || image.content->isEmpty())
        co_return std::nullopt;
    // A PNG holding the three bytes "abc" becomes "data:image/png;base64,YWJj".
    co_return QStringLiteral("data:") + composeMimeTypeForName(image.name) +
        QStringLiteral(";base64,") + QString::fromLatin1(image.content->toBase64());
}

} // namespace brindle
