/*
 * Builds a modal confirmation dialog in code and suspends the calling coroutine until the user
 * answers. Both buttons, like a dismissal of the window, end in the dialog's finished signal, and
 * its result code becomes the returned bool. The dialog is held through a QPointer because its
 * parent may destroy it while the coroutine is suspended.
 */
#include "mailbox/views/mail_folder_delete_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"
#include "ui/translated_button.h"

namespace brindle {

QCoro::Task<bool> confirmFolderDeletion(QWidget* parent, QString folderName) {
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("sidebar-delete-folder-dialog"));
    dialog->setModal(true);
    dialog->setWindowTitle(translate(dialog, QStringLiteral("메일함 삭제")));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* title = new TranslatedText(QStringLiteral("메일함 삭제"), dialog);
    title->setFont(KitStyle::font(18, QFont::Bold));
    auto* message = new TranslatedText(
        folderName + QStringLiteral(" 메일함을 삭제할까요?\n안의 메일은 다시 확인할 수 없습니다."),
        dialog);
    message->setObjectName(QStringLiteral("sidebar-delete-folder-message"));
    message->setWordWrap(true);
    auto* cancel = new TranslatedButton(QStringLiteral("취소"), dialog);
    cancel->setObjectName(QStringLiteral("sidebar-delete-folder-cancel"));
    auto* confirm = new TranslatedButton(QStringLiteral("삭제"), dialog);
    confirm->setObjectName(QStringLiteral("sidebar-delete-folder-confirm"));
    for (TranslatedButton* button : {cancel, confirm})
        button->setMinimumWidth(88);
    // One arg() call fills both %1 places, so background and border get the same colour.
    confirm->setStyleSheet(QStringLiteral("QPushButton{background:%1;border-color:%1;color:white;}")
                               .arg(AppTheme::error().name()));
    // Made without a parent: addLayout below hands the row to the dialog's layout. The stretch in
    // front pushes both buttons to the far end.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->setFixedWidth(380);
    // Unlike exec(), open() returns at once and runs no nested event loop; the waiting is done by
    // the co_await.
    dialog->open();
    // Kept until the answer is taken: the awaited signal comes queued, and a dialog
    // deleted on close would drop it.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // Null if the dialog was destroyed with its parent during the wait.
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

} // namespace brindle
