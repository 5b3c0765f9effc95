#pragma once

#include <optional>

#include "mailbox/model/mail_list_item.h"
#include "ui/toolbar_popover_button.h"

namespace brindle {

// "이동": the move card for the selection, or for one message when given.
class MoveToFolderButton : public ToolbarPopoverButton {
    Q_OBJECT

public:
    MoveToFolderButton(QAbstractButton* trigger, std::optional<MailListItem> message,
                       QWidget* parent = nullptr);
};

// "더보기": the card whose one entry shows the raw source; disabled without an action.
class MessageMoreButton : public ToolbarPopoverButton {
    Q_OBJECT

public:
    MessageMoreButton(QAbstractButton* trigger, std::function<void()> rawSourceAction,
                      QWidget* parent = nullptr);
};

} // namespace brindle
