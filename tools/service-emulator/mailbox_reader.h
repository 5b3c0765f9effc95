#pragma once

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include "json.h"
#include "mail/imap/mailbox_status.h"
#include "mailbox_directory.h"
#include "mailbox_session.h"
#include "mailbox_state.h"

namespace mail::imap {
class ImapClient;
}

namespace emulator {

using MailboxStatuses = QHash<QString, mail::imap::MailboxStatus>;

// What the mailbox routes read from the mail server: counts, the bytes in use and pages
// with previews, with the account's test overrides applied.
class MailboxReader {
public:
    // The STATUS of each folder that has a mailbox, by path.
    static QCoro::Task<MailboxStatuses> statuses(mail::imap::ImapClient& client,
                                                 QList<WebFolder> folders);
    // The web API's status objects of the listed folders.
    static Json statusList(const MailboxDirectory& directory, const MailboxStatuses& statuses,
                           const AccountMailbox& account);
    // The counters that change whenever the mailbox does.
    static QByteArray countersOf(const mail::imap::MailboxStatus& status);
    // The quota keys of the mailbox summary.
    static QCoro::Task<Json> quota(MailboxSession& session, const MailboxDirectory& directory,
                                   MailboxStatuses statuses, Json overrides);
    // One page of the folder, newest first: each message's UID and preview.
    static QCoro::Task<Json> page(mail::imap::ImapClient& client, WebFolder folder, int page,
                                  int pageSize, MailboxDirectory directory, AccountMailbox account);
};

} // namespace emulator
