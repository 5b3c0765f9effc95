/*
 * Copies what one fetch reported about a message, with the mailbox name and UIDVALIDITY it was
 * read under, into the handle that later operations use to find it again.
 */
#include "mailbox/session/mail_message_handle.h"

namespace brindle {

MailMessageHandle MailMessageHandle::fromFetched(const mail::imap::FetchedMessage& fetched,
                                                 const QString& mailbox, quint32 uidValidity) {
    MailMessageHandle handle;
    handle.mailbox = mailbox;
    handle.uidValidity = uidValidity;
    handle.uid = fetched.uid;
    handle.sequence = fetched.sequence;
    handle.envelope = fetched.envelope;
    handle.internalDate = fetched.internalDate;
    // One attachment leaf is enough; without a fetched structure the mark stays false.
    if (fetched.bodyStructure) {
        for (const mail::imap::BodyStructure* leaf : fetched.bodyStructure->leaves()) {
            if (leaf->isAttachment())
                handle.structureHasAttachment = true;
        }
    }
    return handle;
}

} // namespace brindle
