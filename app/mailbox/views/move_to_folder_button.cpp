#include "mailbox/views/move_to_folder_button.h"

namespace brindle {

MoveToFolderButton::MoveToFolderButton(QAbstractButton* trigger, std::optional<MailListItem>,
                                       QWidget* parent)
    : ToolbarPopoverButton(trigger, parent) {
    setMaxCardWidth(280);
}

MessageMoreButton::MessageMoreButton(QAbstractButton* trigger, std::function<void()>,
                                     QWidget* parent)
    : ToolbarPopoverButton(trigger, parent) {
    setMaxCardWidth(188);
}

} // namespace brindle
