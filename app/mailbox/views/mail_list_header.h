#pragma once

#include <optional>

#include <QWidget>

#include "mailbox/model/mail_folder.h"

class QLabel;

namespace brindle {

class MailboxState;
class MailListControls;
class MailSidewaysRow;

// The folder's title, its total twice ("120 / 120") and its unread count; in the
// compact layout the list's controls follow. Scrolls sideways when it does not fit.
class MailListHeader : public QWidget {
    Q_OBJECT

public:
    explicit MailListHeader(QWidget* parent = nullptr);

    // The controls show only in the compact layout, with the page size when asked.
    void setCompact(bool compact, bool pageSizeShown);
    void follow(const MailboxState& mailbox);

    QLabel* title() const { return m_title; }
    QLabel* total() const { return m_total; }
    QLabel* totalAgain() const { return m_totalAgain; }
    QLabel* unread() const { return m_unread; }
    MailListControls* controls() const { return m_controls; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    MailSidewaysRow* m_scroll;
    QLabel* m_title;
    QLabel* m_total;
    QLabel* m_totalAgain;
    QLabel* m_unread;
    QWidget* m_controlsGap;
    MailListControls* m_controls;
    std::optional<MailFolder> m_folder;
    int m_unreadCount = 0;
};

} // namespace brindle
