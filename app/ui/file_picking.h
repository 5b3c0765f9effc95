#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brindle {

enum class PickFileKind { any, image };

// One picked file. The content is loaded only when the file fits the caller's limit;
// a larger one comes back with its name and size alone, for the caller's message.
struct PickedFile {
    QString name;
    qint64 size = 0;
    std::optional<QByteArray> content;
};

// The extensions the image picker offers.
QStringList pickableImageExtensions();

// Opens the file dialog for one or several files of the kind, then loads, on a worker,
// each picked file of at most `byteLimit` bytes (sizes are checked before anything is
// read). None when the user cancels or the window closes meanwhile.
QCoro::Task<std::optional<QList<PickedFile>>>
pickFilesWithData(QWidget* parent, bool multiple, qint64 byteLimit,
                  PickFileKind kind = PickFileKind::any);

// The loading half of the picker: names and sizes of the paths, content within the limit.
// An unreadable file comes back without content.
QCoro::Task<QList<PickedFile>> loadPickedFiles(QStringList paths, qint64 byteLimit);

} // namespace brindle
