#pragma once

#include <functional>
#include <optional>
#include <variant>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "mailbox/model/mail_folder.h"
#include "mailbox/model/mail_list_item.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace brindle {

class MailboxState;

// The move card's content: pick a folder or name a new one, then move the selection
// (or the one message given) there; "계속 이동" also keeps moving the sender's later
// mail there. Its texts are shown as written.
class MoveToFolderDialog : public QWidget {
    Q_OBJECT

public:
    // `close` closes the card; the dialog closes it with no result after a move.
    MoveToFolderDialog(MailboxState& mailbox, std::optional<MailListItem> message,
                       std::function<void(bool)> close, QWidget* parent = nullptr);

    // Inbox, sent and drafts in list order: all mail, spam and trash are never targets.
    static QList<MailFolder> standardFolders(const QList<MailFolder>& folders);
    static QList<MailFolder> customFolders(const QList<MailFolder>& folders);
    // The current folder when it is a target, else the first inbox, else the first one.
    static std::optional<MailFolder> chooseInitialTarget(const QList<MailFolder>& folders,
                                                         const std::optional<MailFolder>& current);
    // The inbox counts its unread mail when it has any; "999+" above 999, nothing for 0.
    static QString countText(const MailFolder& folder);
    // The one sender whose received mail a rule may follow, or why there is none.
    struct Refusal {
        QString text;
    };
    static std::variant<QString, Refusal> continueMoveSender(const QList<MailListItem>& messages);

    std::optional<MailFolder> target() const { return m_target; }
    std::optional<QString> pendingFolderName() const { return m_pendingName; }
    std::optional<QString> errorText() const { return m_error; }
    bool isSubmitting() const { return m_submitting; }

    void chooseTarget(const MailFolder& folder);
    // "추가": the field's name becomes the folder to make and move to.
    void addPendingFolder();
    QCoro::Task<> submit(bool continueMoving);

private:
    void rebuildRows();
    void refresh();
    void setSubmitting(bool submitting);
    void showError(std::optional<QString> text);
    QList<MailListItem> messagesToMove() const;

    MailboxState& m_mailbox;
    std::optional<MailListItem> m_message;
    std::function<void(bool)> m_close;
    std::optional<MailFolder> m_target;
    std::optional<QString> m_pendingName;
    std::optional<QString> m_error;
    bool m_submitting = false;

    QVBoxLayout* m_rows;
    QList<QPointer<QWidget>> m_rowWidgets;
    QList<MailFolder> m_shownFolders;
    QLineEdit* m_newFolder;
    QPushButton* m_add;
    QLabel* m_pendingLine;
    QLabel* m_errorLine;
    QPushButton* m_move;
    QPushButton* m_continue;
};

} // namespace brindle
