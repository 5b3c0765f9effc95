#include "mailbox/views/mail_home_screen.h"

namespace brindle {

MailHomeScreen::MailHomeScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-home"));
}

} // namespace brindle
