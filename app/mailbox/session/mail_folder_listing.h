#pragma once

#include <QList>

#include "mail/imap/mailbox_info.h"
#include "mail/imap/mailbox_status.h"
#include "mailbox/model/mail_folder.h"

namespace brindle {

// How the server's mailboxes become the folder list.
class MailFolderListing {
public:
    // Drops what cannot be selected and the archives; orders inbox, sent, drafts, the
    // others, junk, trash.
    static QList<mail::imap::MailboxInfo> arrange(const QList<mail::imap::MailboxInfo>& mailboxes);
    static MailFolder toMailFolder(const mail::imap::MailboxInfo& mailbox,
                                   const mail::imap::MailboxStatus& status);
    // Puts the all-mail folder, with the inbox's counts and mailbox, first; only when
    // there is an inbox.
    static QList<MailFolder> withAllMailFolder(QList<MailFolder> folders);
};

} // namespace brindle
