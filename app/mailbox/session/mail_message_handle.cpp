#include "mailbox/session/mail_message_handle.h"

namespace brindle {

MailMessageHandle MailMessageHandle::fromFetched(const mail::imap::FetchedMessage& fetched,
                                                 const QString& mailbox, quint32 uidValidity) {
    MailMessageHandle handle;
    handle.mailbox = mailbox;
    handle.uidValidity = uidValidity;
    handle.uid = fetched.uid;
    handle.sequence = fetched.sequence;
    handle.flags = fetched.flags;
    handle.envelope = fetched.envelope;
    if (fetched.bodyStructure) {
        for (const mail::imap::BodyStructure* leaf : fetched.bodyStructure->leaves()) {
            if (leaf->isAttachment())
                handle.structureHasAttachment = true;
        }
    }
    return handle;
}

bool MailMessageHandle::hasFlag(const QByteArray& flag) const {
    return flags && mail::imap::FetchedMessage::containsFlag(*flags, flag);
}

MailMessageHandle MailMessageHandle::withFlag(const QByteArray& flag, bool on) const {
    MailMessageHandle copy = *this;
    QList<QByteArray> list = flags.value_or(QList<QByteArray>());
    list.removeIf(
        [&](const QByteArray& own) { return own.compare(flag, Qt::CaseInsensitive) == 0; });
    if (on)
        list.append(flag);
    copy.flags = list;
    return copy;
}

} // namespace brindle
