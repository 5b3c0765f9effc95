#pragma once

#include "mailbox/views/mail_menu_button.h"

namespace brindle {

class MailboxState;

// "50개씩 보기": the number of messages a page holds, 10, 50 or 100.
class MailPageSizeMenu : public MailMenuButton {
    Q_OBJECT

public:
    explicit MailPageSizeMenu(QWidget* parent = nullptr);

    void follow(const MailboxState& mailbox);
};

} // namespace brindle
