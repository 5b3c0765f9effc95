#include "mailbox/views/mail_sidebar.h"

namespace brindle {

MailSidebar::MailSidebar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-sidebar"));
}

void MailSidebar::setRailMode(bool) {}

void MailSidebar::setInsideDrawer(bool, bool) {}

void MailSidebar::setFileDrawerShown(bool) {}

} // namespace brindle
