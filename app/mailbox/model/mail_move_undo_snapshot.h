#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>

#include "mailbox/model/mail_folder.h"
#include "mailbox/model/mail_list_item.h"

namespace brindle {

// What the undo of one queued server move needs: the job and the state before it.
struct MailMoveUndoSnapshot {
    qint64 jobId = 0;
    QSet<QString> movedIds;
    QList<MailFolder> savedFolders;
    QList<MailListItem> savedMessages;
    std::optional<QList<MailListItem>> savedSearchResults;
    MailFolder savedCurrentFolder;
    std::optional<int> savedFolderTotal;
    std::optional<MailListItem> savedOpenMessage;
    QSet<QString> savedSelection;
    QString restoreFolder;
    QString sourceFolderKey;
};

} // namespace brindle
