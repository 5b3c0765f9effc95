#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brindle {

// Asks before a custom folder and its mail go: true for "삭제"; "취소" and a dismissal
// give false. The name is shown as written.
QCoro::Task<bool> confirmFolderDeletion(QWidget* parent, QString folderName);

} // namespace brindle
