#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "mailbox/model/mail_attachment_info.h"

namespace brindle {

// The session's handle on the message at the server; only the session reads it.
struct MailMessageHandle;

// One message as the screens show it; the id is its IMAP UID as text, so it repeats
// across mailboxes. Copied on change, each change named.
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
    // Shared by the copies of one item, never changed: a parsed message can be 10 MiB.
    std::shared_ptr<const MailMessageHandle> message;

    MailListItem withSeen(bool on) const;
    MailListItem withFlagged(bool on) const;
    MailListItem withBodyLoaded(bool loaded) const;
};

} // namespace brindle
