#pragma once

#include <QByteArray>
#include <QString>

#include "mail/mime/outgoing_message.h"

namespace mail::mime {

// Renders an OutgoingMessage with GMime, with CRLF line ends. The stored copy (Sent,
// Drafts) keeps the Bcc header; the transmitted copy is rendered without it, so no
// Bcc address can reach the recipients, however the header was folded.
class MessageBuilder {
public:
    struct Rendered {
        QByteArray stored;
        QByteArray transmitted;
        QByteArray messageId;
    };

    // Throws an InvalidInput MailError for an address that is not one.
    static Rendered render(const OutgoingMessage& message);
    // Random text from 0-9, "_", a-z, "-", A-Z, for boundaries and message ids.
    static QByteArray randomToken(int length = 18);
    // "<token>@<domain of the address>" without the angle brackets.
    static QByteArray newMessageId(const QString& fromAddress);
};

} // namespace mail::mime
