#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "compose/model/compose_data.h"
#include "ui/file_picking.h"

class QWidget;

namespace brindle {

// Attachments and inline images are at most 10 MiB each.
inline constexpr qint64 kMaxComposeFileBytes = 10 * 1024 * 1024;

// The files of a pick that become attachments, in order: empty ones are skipped, each
// larger one shows the snack bar naming it (over `context`).
QList<ComposeAttachment> acceptPickedAttachments(QWidget* context, const QList<PickedFile>& files);

// Opens the picker for several files and returns the accepted attachments; none when the
// user cancels or `context` is gone meanwhile.
QCoro::Task<std::optional<QList<ComposeAttachment>>> pickComposeAttachments(QWidget* context);

// Opens the image picker for one image; returns it as a data: URL, or none (cancelled,
// empty, or above the limit with the snack bar).
QCoro::Task<std::optional<QString>> pickComposeInlineImage(QWidget* context);

} // namespace brindle
