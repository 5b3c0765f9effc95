#include "mailbox/views/mail_home_screen.h"

MailHomeScreen::MailHomeScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-home"));
}
