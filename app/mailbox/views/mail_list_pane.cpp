#include "mailbox/views/mail_list_pane.h"

namespace brindle {

MailListPane::MailListPane(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-list-pane"));
}

void MailListPane::setCompact(bool) {}

} // namespace brindle
