/*
 * Copies the counters of a STATUS reply into the fields, leaving alone those the reply does not
 * name.
 */
#include "mail/imap/mailbox_status.h"

namespace mail::imap {

void MailboxStatus::readStatusItems(const ImapValue& items) {
    // Steps over key and value pairs, so a trailing key without a value is dropped; a value that
    // is no number counts as 0.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QByteArray key = items.at(i).bytes().toUpper();
        const quint64 value = items.at(i + 1).number().value_or(0);
        if (key == "MESSAGES")
            messages = quint32(value);
        else if (key == "UNSEEN")
            unseen = quint32(value);
        else if (key == "RECENT")
            recent = quint32(value);
        else if (key == "UIDNEXT")
            uidNext = quint32(value);
        else if (key == "UIDVALIDITY")
            uidValidity = quint32(value);
        else if (key == "HIGHESTMODSEQ")
            highestModSeq = value;
    }
}

} // namespace mail::imap
