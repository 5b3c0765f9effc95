#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "mail/imap/imap_value.h"

namespace mail::imap {

// An address of an ENVELOPE as the server sent it; the name may hold encoded words.
struct EnvelopeAddress {
    QByteArray rawName;
    QByteArray mailbox;
    QByteArray host;

    // "mailbox@host" (just the mailbox when there is no host).
    QString address() const;
    // The personal name with encoded words decoded.
    QString name() const;
};

// The ENVELOPE of a message. Header texts stay raw (as sent, encoded words and all) so
// callers can apply their own decoding; the accessors decode with the MIME layer's rules.
struct ImapEnvelope {
    QByteArray rawDate;
    QByteArray rawSubject;
    QList<EnvelopeAddress> from;
    QList<EnvelopeAddress> sender;
    QList<EnvelopeAddress> replyTo;
    QList<EnvelopeAddress> to;
    QList<EnvelopeAddress> cc;
    QList<EnvelopeAddress> bcc;
    QByteArray inReplyTo;
    QByteArray messageId;

    static ImapEnvelope fromValue(const ImapValue& value);
    QString subject() const;
    // The Date field read as RFC 5322 date; invalid when it cannot be read.
    QDateTime date() const;
};

} // namespace mail::imap
