#include "mailbox_directory.h"

#include <array>

#include "mail/imap/imap_client.h"

namespace emulator {

namespace {

using mail::imap::MailboxInfo;

struct SystemKind {
    const char* systemName;
    const char* attribute; // none for the inbox
    const char* name;
};

// In the order the client lists them.
constexpr std::array<SystemKind, 5> kSystemKinds{{
    {"inbox", nullptr, "받은메일함"},
    {"sent", "\\Sent", "보낸메일함"},
    {"drafts", "\\Drafts", "임시보관함"},
    {"spam", "\\Junk", "스팸메일함"},
    {"trash", "\\Trash", "휴지통"},
}};

const QString kCustomPrefix = QStringLiteral("custom__");

// The client leaves archives out of its folder list; so does the service, or the client
// would try to create them again.
bool isArchive(const MailboxInfo& mailbox) {
    if (mailbox.hasAttribute("\\Archive"))
        return true;
    const QString text = (mailbox.leafName() + u' ' + mailbox.name).toLower();
    return text.contains(QLatin1String("archive")) || text.contains(QStringLiteral("아카이브"));
}

const SystemKind* systemKindOf(const MailboxInfo& mailbox) {
    if (mailbox.isInbox())
        return &kSystemKinds[0];
    for (const SystemKind& kind : kSystemKinds) {
        if (kind.attribute && mailbox.hasAttribute(kind.attribute))
            return &kind;
    }
    return nullptr;
}

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool containsName(const std::vector<std::string>& names, const QString& name) {
    for (const std::string& each : names) {
        if (sameName(QString::fromStdString(each), name))
            return true;
    }
    return false;
}

} // namespace

MailboxDirectory::MailboxDirectory(const QList<MailboxInfo>& mailboxes,
                                   const AccountMailbox& account) {
    QList<WebFolder> custom;
    for (const SystemKind& kind : kSystemKinds) {
        for (const MailboxInfo& mailbox : mailboxes) {
            if (mailbox.isSelectable() && systemKindOf(mailbox) == &kind) {
                m_folders.append({QString::fromLatin1(kind.systemName),
                                  QString::fromUtf8(kind.name), mailbox.name});
                break;
            }
        }
    }
    for (const MailboxInfo& mailbox : mailboxes) {
        if (!mailbox.isSelectable() || isArchive(mailbox) || systemKindOf(mailbox))
            continue;
        WebFolder folder{kCustomPrefix + mailbox.name, mailbox.leafName(), mailbox.name};
        folder.listed = !containsName(account.unregisteredFolders, folder.name);
        custom.append(folder);
    }
    for (const auto& webOnly : account.webOnlyFolders) {
        const QString name = QString::fromStdString(webOnly.name);
        const bool onServer = std::any_of(custom.begin(), custom.end(), [&](const WebFolder& f) {
            return sameName(f.name, name);
        });
        if (onServer)
            continue;
        WebFolder folder{kCustomPrefix + name, name, {}};
        folder.webOnlyCount = webOnly.count;
        folder.webOnlyUnreadCount = webOnly.unreadCount;
        custom.append(folder);
    }
    m_folders.append(custom);
}

QCoro::Task<MailboxDirectory> MailboxDirectory::read(mail::imap::ImapClient& client,
                                                     AccountMailbox account) {
    const QString everything = QStringLiteral("*");
    const QList<MailboxInfo> mailboxes = co_await client.listMailboxes(everything);
    co_return MailboxDirectory(mailboxes, account);
}

QList<WebFolder> MailboxDirectory::listed() const {
    QList<WebFolder> folders;
    for (const WebFolder& folder : m_folders) {
        if (folder.listed)
            folders.append(folder);
    }
    return folders;
}

QList<WebFolder> MailboxDirectory::mailboxes() const {
    QList<WebFolder> folders;
    for (const WebFolder& folder : m_folders) {
        if (!folder.path.isEmpty())
            folders.append(folder);
    }
    return folders;
}

std::optional<WebFolder> MailboxDirectory::resolve(const QString& webName) const {
    // The all-mail folder shows the inbox.
    const QString name = webName == QLatin1String("all") || webName == QLatin1String("__all__")
                             ? QStringLiteral("inbox")
                             : webName;
    for (const WebFolder& folder : m_folders) {
        if (folder.systemName == name)
            return folder;
    }
    if (name.startsWith(kCustomPrefix)) {
        if (auto folder = customNamed(name.mid(kCustomPrefix.size())))
            return folder;
    }
    for (const WebFolder& folder : m_folders) {
        if (!folder.path.isEmpty() && folder.path == name)
            return folder;
    }
    return std::nullopt;
}

std::optional<WebFolder> MailboxDirectory::customNamed(const QString& name) const {
    for (const WebFolder& folder : m_folders) {
        if (!folder.isSystem() && sameName(folder.name, name))
            return folder;
    }
    return std::nullopt;
}

bool MailboxDirectory::isSystemName(const QString& name) const {
    if (sameName(name, QStringLiteral("INBOX")))
        return true;
    for (const WebFolder& folder : m_folders) {
        if (folder.isSystem() && (sameName(folder.name, name) || sameName(folder.path, name)))
            return true;
    }
    return false;
}

} // namespace emulator
