#pragma once

#include <QString>

namespace brindle {

// What a new-mail notification carries, and gives back when it is clicked.
struct MailNotificationPayload {
    QString folder = QStringLiteral("inbox");
    QString mailbox;
    QString remoteFolder = QStringLiteral("INBOX");
    QString remoteUid;

    // The JSON text a notification carries: type "mail" first, then the fields in order.
    QString toJsonText() const;
};

} // namespace brindle
