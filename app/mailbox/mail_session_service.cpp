/*
 * Keeps the sender name trimmed, so one of only spaces is stored empty.
 */
#include "mailbox/mail_session_service.h"

MailSessionService::MailSessionService() = default;

void MailSessionService::setSenderName(const QString& name) {
    m_displayName = name.trimmed();
}

QCoro::Task<> MailSessionService::stopIncomingMailListener() {
    co_return;
}
