#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The mail session of the signed-in account.
class MailSessionService {
public:
    MailSessionService();

    // The sender name of outgoing mail, trimmed.
    void setSenderName(const QString& name);
    QString senderName() const { return m_displayName; }

    // Stops the client that listens for new mail; nothing to do while none runs.
    QCoro::Task<> stopIncomingMailListener();

private:
    QString m_displayName;
};
