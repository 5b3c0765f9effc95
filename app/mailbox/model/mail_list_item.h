#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "mailbox/model/mail_attachment_info.h"
#include "mailbox/session/mail_message_handle.h"

namespace brindle {

// One message as the screens show it; the id is its IMAP UID as text. Copied on change.
struct MailListItem {
    QString id;
    QString senderName;
    QString senderAddress;
    QString subject;
    QString preview;
    QDateTime date;
    QStringList recipients;
    QStringList to;
    QStringList cc;
    QStringList bcc;
    std::optional<QString> plainText;
    std::optional<QString> html;
    bool seen = false;
    bool flagged = false;
    bool hasAttachments = false;
    QList<MailAttachmentInfo> attachments;
    bool sentFolder = false;
    bool bodyLoaded = false;
    std::optional<QString> rawSource;
    MailMessageHandle message;

    // A copy with the given fields replaced; the marks follow into the kept message.
    MailListItem copyWith(std::optional<bool> seen = std::nullopt,
                          std::optional<QString> preview = std::nullopt,
                          std::optional<bool> flagged = std::nullopt,
                          std::optional<bool> bodyLoaded = std::nullopt) const;
};

} // namespace brindle
