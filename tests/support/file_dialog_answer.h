#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace brindle::test {

// Answers the next file dialog that opens, as a user would: types the files' names (all
// in one folder) and accepts, or cancels when `paths` is empty; again until the dialog
// has closed. The dialog's name filters go to `filters` when given. Header only.
inline void answerNextFileDialog(const QStringList& paths, QStringList* filters = nullptr) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    struct Answer {
        QPointer<QFileDialog> dialog;
        bool given = false;
    };
    auto answer = std::make_shared<Answer>();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, paths, answer, filters] {
        if (answer->given && (!answer->dialog || !answer->dialog->isVisible())) {
            poll->deleteLater();
            return;
        }
        QFileDialog* dialog = answer->dialog;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* candidate = qobject_cast<QFileDialog*>(widget);
            if (!dialog && candidate && candidate->isVisible())
                dialog = candidate;
        }
        if (!dialog)
            return;
        answer->dialog = dialog;
        answer->given = true;
        if (filters)
            *filters = dialog->nameFilters();
        if (paths.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
        QStringList names;
        for (const QString& path : paths)
            names.append(u'"' + QFileInfo(path).fileName() + u'"');
        // Typed into the name field: selectFile leaves a focused field alone.
        const QString typed =
            paths.size() == 1 ? QFileInfo(paths.first()).fileName() : names.join(u' ');
        if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            field->setText(typed);
        else
            dialog->selectFile(typed);
        // The dialog's own accept, as its Open button runs it.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start();
}

} // namespace brindle::test
