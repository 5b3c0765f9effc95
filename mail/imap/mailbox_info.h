#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "mail/imap/imap_response.h"

namespace mail::imap {

// One mailbox of a LIST reply, its name decoded, with its attributes (RFC 6154
// special uses among them) and its hierarchy separator.
struct MailboxInfo {
    QString name;
    QByteArray encodedName;
    QChar separator;
    QList<QByteArray> attributes;

    static MailboxInfo fromResponse(const ImapResponse& response, bool utf8Names);

    bool hasAttribute(const QByteArray& attribute) const;
    bool isInbox() const;
    bool isSelectable() const;
    // The last level of the name, as a folder list shows it.
    QString leafName() const;
};

} // namespace mail::imap
