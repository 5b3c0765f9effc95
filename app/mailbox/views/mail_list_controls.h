/*
 * Declares a row of mail list tools that shows mailbox state handed to it through follow.
 */
#pragma once

#include <QWidget>

class QToolButton;

namespace brindle {

class MailboxState;
class MailMenuButton;
class MailPageSizeMenu;

// Refresh, the sort order and, when asked, the page size.
class MailListControls : public QWidget {
    Q_OBJECT

public:
    // compact counts only at construction, where it sets the refresh button's width and the gap;
    // showPageSize can be changed later.
    MailListControls(bool showPageSize, bool compact, QWidget* parent = nullptr);

    void setShowPageSize(bool show);
    void follow(const MailboxState& mailbox);

    QToolButton* refreshButton() const { return m_refresh; }
    MailMenuButton* sortMenu() const { return m_sort; }
    MailPageSizeMenu* pageSizeMenu() const { return m_pageSize; }

private:
    QToolButton* m_refresh;
    MailMenuButton* m_sort;
    QWidget* m_gap;
    MailPageSizeMenu* m_pageSize;
};

} // namespace brindle
