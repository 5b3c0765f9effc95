/*
 * Copies the identifiers of the answered message into the compose data, taking the Message-ID from
 * the envelope first and from the parsed headers when the envelope has none.
 */
#include "compose/state/reply_threading.h"

#include "mailbox/session/mail_message_handle.h"

namespace brindle {

void threadAsReplyTo(ComposeData& data, const MailListItem& source) {
    if (!source.message)
        return;
    const MailMessageHandle& handle = *source.message;
    QByteArray messageId;
    if (handle.envelope)
        messageId = handle.envelope->messageId;
    if (handle.parsed) {
        if (messageId.isEmpty())
            messageId = handle.parsed->rawHeader("Message-ID");
        const QByteArray references = handle.parsed->rawHeader("References");
        // The header stays one unsplit string, so the list has a single element however many ids
        // it names. A blank header leaves the list as it was.
        if (!references.trimmed().isEmpty())
            data.sourceReferences = {QString::fromUtf8(references)};
    }
    data.sourceMessageId = QString::fromUtf8(messageId.trimmed());
}

} // namespace brindle
