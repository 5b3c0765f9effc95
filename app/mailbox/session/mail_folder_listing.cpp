#include "mailbox/session/mail_folder_listing.h"

#include <algorithm>

namespace brindle {

namespace {

bool isArchive(const mail::imap::MailboxInfo& mailbox) {
    if (mailbox.hasAttribute("\\Archive"))
        return true;
    const QString text = (mailbox.leafName() + u' ' + mailbox.name).toLower();
    return text.contains(QLatin1String("archive")) || text.contains(QStringLiteral("아카이브"));
}

int rank(const mail::imap::MailboxInfo& mailbox) {
    if (mailbox.isInbox())
        return 1;
    if (mailbox.hasAttribute("\\Sent"))
        return 2;
    if (mailbox.hasAttribute("\\Drafts"))
        return 3;
    if (mailbox.hasAttribute("\\Junk"))
        return 5;
    if (mailbox.hasAttribute("\\Trash"))
        return 6;
    return 4;
}

} // namespace

QList<mail::imap::MailboxInfo>
MailFolderListing::arrange(const QList<mail::imap::MailboxInfo>& mailboxes) {
    QList<mail::imap::MailboxInfo> kept;
    for (const mail::imap::MailboxInfo& mailbox : mailboxes) {
        if (mailbox.isSelectable() && !isArchive(mailbox))
            kept.append(mailbox);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return kept;
}

MailFolder MailFolderListing::toMailFolder(const mail::imap::MailboxInfo& mailbox,
                                           const mail::imap::MailboxStatus& status) {
    MailFolder folder;
    folder.key = mailbox.name;
    folder.messageCount = int(status.messages);
    folder.unreadCount = int(status.unseen);
    folder.mailbox = mailbox.name;
    if (mailbox.isInbox()) {
        folder.kind = MailFolderKind::inbox;
        folder.displayName = QStringLiteral("받은메일함");
    } else if (mailbox.hasAttribute("\\Sent")) {
        folder.kind = MailFolderKind::sent;
        folder.displayName = QStringLiteral("보낸메일함");
    } else if (mailbox.hasAttribute("\\Drafts")) {
        folder.kind = MailFolderKind::drafts;
        folder.displayName = QStringLiteral("임시보관함");
    } else if (mailbox.hasAttribute("\\Junk")) {
        folder.kind = MailFolderKind::spam;
        folder.displayName = QStringLiteral("스팸메일함");
    } else if (mailbox.hasAttribute("\\Trash")) {
        folder.kind = MailFolderKind::trash;
        folder.displayName = QStringLiteral("휴지통");
    } else {
        folder.kind = MailFolderKind::custom;
        folder.displayName = mailbox.leafName();
    }
    return folder;
}

QList<MailFolder> MailFolderListing::withAllMailFolder(QList<MailFolder> folders) {
    const auto inbox = std::find_if(folders.cbegin(), folders.cend(), [](const MailFolder& f) {
        return f.kind == MailFolderKind::inbox;
    });
    if (inbox == folders.cend())
        return folders;
    MailFolder all = *inbox;
    all.key = QStringLiteral("__all__");
    all.displayName = QStringLiteral("전체메일");
    all.kind = MailFolderKind::all;
    folders.prepend(all);
    return folders;
}

} // namespace brindle
