#pragma once

#include <QWidget>

#include "base/app_enums.h"

namespace brindle {

class MailActionButton;
class MailboxState;
class MailCheckbox;
class MailListControls;
class MailPageSizeMenu;
class MailSidewaysRow;
class MoveToFolderButton;

// What acts on the selection: select all, move, delete, spam, reply, reply all and
// forward, in a row that scrolls sideways; then the list's controls, or in the compact
// layout the page size when the header has no room for it.
class MailBulkActionBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 65;

    explicit MailBulkActionBar(QWidget* parent = nullptr);

    void setCompact(bool compact, bool headerHasPageSize);
    void follow(const MailboxState& mailbox);

    MailCheckbox* selectAll() const { return m_selectAll; }
    MailActionButton* moveButton() const { return m_move; }
    MailActionButton* deleteButton() const { return m_delete; }
    MailActionButton* spamButton() const { return m_spam; }
    MailActionButton* replyButton() const { return m_reply; }
    MailActionButton* replyAllButton() const { return m_replyAll; }
    MailActionButton* forwardButton() const { return m_forward; }
    MailListControls* controls() const { return m_controls; }
    MailPageSizeMenu* pageSizeMenu() const { return m_pageSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MailboxState* mailbox() const;
    void compose(ComposeMode mode);

    MailSidewaysRow* m_scroll;
    MailCheckbox* m_selectAll;
    MailActionButton* m_move;
    MoveToFolderButton* m_mover;
    MailActionButton* m_delete;
    MailActionButton* m_spam;
    MailActionButton* m_reply;
    MailActionButton* m_replyAll;
    MailActionButton* m_forward;
    MailListControls* m_controls;
    QWidget* m_pageSizeGap;
    MailPageSizeMenu* m_pageSize;
    bool m_inSpam = false;
};

} // namespace brindle
