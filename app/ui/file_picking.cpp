/*
 * Lets the user pick files in a window-modal dialog and reads them on a worker thread, without
 * blocking the interface. The dialog's outcome is turned into a future that the coroutine awaits,
 * followed by the load. An empty optional means no choice was made or the parent is gone, while a
 * file that could not be loaded stays in the list without content.
 */
#include "ui/file_picking.h"

#include <memory>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "i18n/translate.h"

namespace brindle {

namespace {

// Runs on a worker thread, so it must not touch widgets. Returns one entry per path, in the same
// order.
QList<PickedFile> loadFiles(const QStringList& paths, qint64 byteLimit) {
    QList<PickedFile> files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        PickedFile picked{info.fileName(), info.size(), std::nullopt};
        if (picked.size <= byteLimit) {
            QFile file(path);
            // Read no more than the limit: the file may have grown since it was measured.
            if (file.open(QIODevice::ReadOnly)) {
                // The extra byte reveals a file that has grown: with a limit of 10, reading 11
                // bytes leaves the content out and reports a size of at least 11.
                QByteArray content = file.read(byteLimit + 1);
                if (content.size() <= byteLimit && file.error() == QFileDevice::NoError) {
                    picked.size = content.size();
                    picked.content = std::move(content);
                } else {
                    picked.size = std::max<qint64>(picked.size, content.size());
                }
            }
        }
        files.append(std::move(picked));
    }
    return files;
}

QString imageFilter(QWidget* parent) {
    QStringList patterns;
    for (const QString& extension : pickableImageExtensions())
        patterns.append(QStringLiteral("*.") + extension);
    return translate(parent, QStringLiteral("이미지")) + QStringLiteral(" (") +
           patterns.join(u' ') + u')';
}

} // namespace

QStringList pickableImageExtensions() {
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
            QStringLiteral("gif"), QStringLiteral("webp")};
}

QCoro::Task<QList<PickedFile>> loadPickedFiles(QStringList paths, qint64 byteLimit) {
    // The paths and the limit are copied for the worker, so it does not depend on the caller's
    // variables.
    QFuture<QList<PickedFile>> loading = QtConcurrent::run(loadFiles, paths, byteLimit);
    const QList<PickedFile> files = co_await loading;
    co_return files;
}

QCoro::Task<std::optional<QList<PickedFile>>>
pickFilesWithData(QWidget* parent, bool multiple, qint64 byteLimit, PickFileKind kind) {
    // The parent may be destroyed while the coroutine is suspended, so it is checked through this
    // pointer after each wait.
    QPointer<QWidget> context(parent);
    // Opened without a nested event loop of its own.
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QStringLiteral("file-picker-dialog"));
    dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (kind == PickFileKind::image)
        dialog->setNameFilter(imageFilter(parent));
    dialog->setWindowModality(Qt::WindowModal);
    // Answered (the dialog's end) or gone with its parent, whichever comes first.
    auto answer = std::make_shared<QPromise<std::optional<QStringList>>>();
    // The promise is shared by both handlers below and must be finished exactly once, or the
    // coroutine would wait forever.
    answer->start();
    QFuture<std::optional<QStringList>> answered = answer->future();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        if (result == QDialog::Accepted)
            answer->addResult(dialog->selectedFiles());
        else
            answer->addResult(std::nullopt);
        answer->finish();
        dialog->deleteLater();
    });
    QObject::connect(dialog, &QObject::destroyed, [answer] {
        // After a normal answer the dialog is deleted too, and this check then leaves the finished
        // promise alone.
        if (!answer->future().isFinished()) {
            answer->addResult(std::nullopt);
            answer->finish();
        }
    });
    dialog->open();
    const std::optional<QStringList> chosen = co_await answered;
    // A cancelled dialog, an empty selection and a lost parent all end the same way.
    if (!context || !chosen || chosen->isEmpty())
        co_return std::nullopt;
    const QStringList paths = *chosen;
    auto loading = loadPickedFiles(paths, byteLimit);
    QList<PickedFile> files = co_await loading;
    if (!context)
        co_return std::nullopt;
    co_return files;
}

} // namespace brindle
