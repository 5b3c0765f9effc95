#pragma once

#include <optional>

#include <QDialog>
#include <qcoro/qcorotask.h>

#include "api/files_api.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {

class HoverOptionTile;

// Makes a link for one file, changes who may open it and withdraws it. Closed by its
// close button it gives the share state last known; closed any other way, nothing.
class FileShareDialog : public QDialog {
    Q_OBJECT

public:
    FileShareDialog(FilesApi& filesApi, QString token, const StoredFileInfo& file,
                    QWidget* parent = nullptr);

    QString chosenAccess() const { return m_chosenAccess; }
    const FileShareInfo& shareInfo() const { return m_shareInfo; }
    bool isSaving() const { return m_saving; }
    bool isCopied() const { return m_copied; }
    std::optional<QString> errorText() const { return m_errorText; }
    // Set when the close button ended the dialog.
    std::optional<FileShareInfo> result() const { return m_result; }

    void chooseAccess(const QString& access);
    QCoro::Task<> save(bool enabled);
    void copyLink();

private:
    void update();

    FilesApi& m_filesApi;
    QString m_token;
    QString m_fileId;
    QString m_chosenAccess;
    FileShareInfo m_shareInfo;
    bool m_saving = false;
    bool m_copied = false;
    std::optional<QString> m_errorText;
    std::optional<FileShareInfo> m_result;

    QPushButton* m_close;
    HoverOptionTile* m_owner;
    HoverOptionTile* m_public;
    QWidget* m_linkBox;
    QLineEdit* m_link;
    QPushButton* m_copy;
    QLabel* m_error;
    QPushButton* m_withdraw;
    QPushButton* m_main;
};

} // namespace brindle
