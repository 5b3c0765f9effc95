#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "mail/imap/fetched_message.h"
#include "mail/imap/imap_envelope.h"
#include "mail/mime/mime_message.h"

namespace brindle {

// What an item keeps of its message on the mail server: the mailbox and UIDVALIDITY
// it was read under (so later operations reach this message and no other), the
// envelope the server reported, and the parsed source once the body was fetched. The
// seen and flagged marks are the item's own.
struct MailMessageHandle {
    QString mailbox;
    quint32 uidValidity = 0;
    quint32 uid = 0;
    quint32 sequence = 0;
    std::optional<mail::imap::ImapEnvelope> envelope;
    // When the server received the message (INTERNALDATE); invalid when not fetched.
    QDateTime internalDate;
    // The server's structure names a part with disposition attachment.
    bool structureHasAttachment = false;
    // Shared, not copied: a whole message can be 10 MiB.
    std::shared_ptr<const mail::mime::MimeMessage> parsed;
    // The source lacks the parts of a message over the size limit; their sizes by section.
    bool partial = false;
    QHash<QByteArray, quint64> omittedSizes;

    static MailMessageHandle fromFetched(const mail::imap::FetchedMessage& fetched,
                                         const QString& mailbox, quint32 uidValidity);
};

} // namespace brindle
