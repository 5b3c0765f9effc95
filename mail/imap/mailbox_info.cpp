/*
 * Turns one LIST reply into a mailbox entry and answers questions about it from the stored fields.
 * fromResponse expects attributes, separator and name in that order; a shorter reply gives a
 * default entry with an empty name.
 */
#include "mail/imap/mailbox_info.h"

#include "mail/imap/modified_utf7.h"

namespace mail::imap {

MailboxInfo MailboxInfo::fromResponse(const ImapResponse& response, bool utf8Names) {
    MailboxInfo info;
    if (response.values.size() < 3)
        return info;
    for (const ImapValue& attribute : response.values[0].items())
        info.attributes.append(attribute.bytes());
    const QByteArray& separator = response.values[1].bytes();
    if (!separator.isEmpty())
        info.separator = QChar::fromLatin1(separator.front());
    // Kept as the server sent it, beside the decoded form.
    info.encodedName = response.values[2].bytes();
    info.name =
        utf8Names ? QString::fromUtf8(info.encodedName) : ModifiedUtf7::decode(info.encodedName);
    return info;
}

bool MailboxInfo::hasAttribute(const QByteArray& attribute) const {
    for (const QByteArray& own : attributes) {
        if (own.compare(attribute, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool MailboxInfo::isInbox() const {
    return name.compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0;
}

bool MailboxInfo::isSelectable() const {
    return !hasAttribute("\\Noselect") && !hasAttribute("\\NonExistent");
}

// With separator '/', "Work/2024" gives "2024"; a null separator means a flat name, returned
// unchanged.
QString MailboxInfo::leafName() const {
    if (separator.isNull())
        return name;
    return name.section(separator, -1);
}

} // namespace mail::imap
