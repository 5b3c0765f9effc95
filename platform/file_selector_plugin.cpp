/*
 * Shows a file dialog for a channel call and answers once it finishes. handleCall sets the dialog
 * up and returns while it is still open; the responder moves into the finished handler, which
 * turns the result into the reply.
 */
#include "file_selector_plugin.h"

#include <QFileDialog>

namespace brindle::platform {

using engine::CodecValue;
using engine::MethodReply;

// openFiles {title, multiple} answers the chosen paths (none when cancelled);
// getSavePath {title, suggestedName} answers a path, or null when cancelled.
void FileSelectorPlugin::handleCall(const engine::MethodCall& call,
                                    engine::MethodChannel::Responder respond) {
    const bool open = call.method == "openFiles";
    // Unknown methods are turned away before a dialog is created.
    if (!open && call.method != "getSavePath") {
        respond(MethodReply::notImplemented());
        return;
    }
    auto* dialog = new QFileDialog(registrar()->window(), textArgument(call.arguments, "title"));
    // The dialog outlives this call and no variable keeps it, so it must delete itself once
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(call.arguments.at("multiple").isTrue() ? QFileDialog::ExistingFiles
                                                                   : QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->selectFile(textArgument(call.arguments, "suggestedName"));
    }
    // The handler needs its own copy of open and ownership of respond, because handleCall has
    // returned by the time it runs.
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [dialog, open, respond = std::move(respond)](int result) {
                         // Cancelling leaves the list empty, which becomes an empty list for
                         // openFiles and a reply without a value for getSavePath.
                         const QStringList files =
                             result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
                         if (open) {
                             CodecValue::List paths;
                             for (const QString& file : files)
                                 paths.emplace_back(file.toStdString());
                             respond(MethodReply::success(std::move(paths)));
                         } else if (files.isEmpty()) {
                             respond(MethodReply::success());
                         } else {
                             // Saving yields one path, so the first entry is the whole answer.
                             respond(MethodReply::success(files.first().toStdString()));
                         }
                     });
    dialog->open();
}

} // namespace brindle::platform
