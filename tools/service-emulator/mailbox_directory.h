#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "mail/imap/mailbox_info.h"
#include "mailbox_state.h"

namespace mail::imap {
class ImapClient;
}

namespace emulator {

// A folder as the web API names it.
struct WebFolder {
    // "inbox", "sent", "drafts", "spam", "trash", or "custom__" and the folder's path.
    QString systemName;
    QString name;
    // The mailbox on the mail server; empty for a folder that only the web API has.
    QString path;
    // False for a mail-server folder that the web API does not list yet.
    bool listed = true;
    long long webOnlyCount = 0;
    long long webOnlyUnreadCount = 0;

    bool isSystem() const { return !systemName.startsWith(QLatin1String("custom__")); }
};

// The account's folders as the web API sees them: the mail server's mailboxes (system
// folders by their special use, then the user's own) and the folders only the service has.
class MailboxDirectory {
public:
    MailboxDirectory(const QList<mail::imap::MailboxInfo>& mailboxes,
                     const AccountMailbox& account);
    static QCoro::Task<MailboxDirectory> read(mail::imap::ImapClient& client,
                                              AccountMailbox account);

    // What the web API lists, system folders first.
    QList<WebFolder> listed() const;
    // Every folder with a mailbox, listed or not.
    QList<WebFolder> mailboxes() const;
    // A folder by the name a request gives: "all", a system name, "custom__" and a name,
    // or a mailbox path.
    std::optional<WebFolder> resolve(const QString& webName) const;
    // A user's own folder of that name, letter case and surrounding blanks aside.
    std::optional<WebFolder> customNamed(const QString& name) const;
    // Whether the name is taken by a system folder (its path or its shown name).
    bool isSystemName(const QString& name) const;

private:
    QList<WebFolder> m_folders;
};

} // namespace emulator
