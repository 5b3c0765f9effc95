/*
 * Maps the positional ENVELOPE list to named fields and decodes header text only when an accessor
 * is called. A missing position reads as NIL through ImapValue::at(), so a short list leaves empty
 * fields instead of failing.
 */
#include "mail/imap/imap_envelope.h"

#include "mail/mime/encoded_words.h"
#include "mail/mime/mail_date.h"

namespace mail::imap {

namespace {

// Each item is name, source route, mailbox, host; index 1, the route, is skipped. Anything but a
// list, NIL included, gives no addresses.
QList<EnvelopeAddress> addressesOf(const ImapValue& list) {
    QList<EnvelopeAddress> result;
    if (!list.isList())
        return result;
    for (const ImapValue& item : list.items()) {
        // Group syntax (RFC 3501 7.4.2): a NIL host marks the start or end of a group;
        // the members in between are ordinary addresses.
        if (!item.isList() || item.at(3).isNil())
            continue;
        result.append({item.at(0).bytes(), item.at(2).bytes(), item.at(3).bytes()});
    }
    return result;
}

} // namespace

QString EnvelopeAddress::address() const {
    const QString local = mime::EncodedWords::decodeRawText(mailbox);
    // A quoted empty host is not NIL and passes addressesOf(), so it is caught here to avoid a
    // trailing "@".
    if (host.isEmpty())
        return local;
    return local + u'@' + mime::EncodedWords::decodeRawText(host);
}

QString EnvelopeAddress::name() const {
    return mime::EncodedWords::decode(rawName);
}

// The indexes follow the fixed ENVELOPE order and must not be rearranged.
ImapEnvelope ImapEnvelope::fromValue(const ImapValue& value) {
    ImapEnvelope envelope;
    envelope.rawDate = value.at(0).bytes();
    envelope.rawSubject = value.at(1).bytes();
    envelope.from = addressesOf(value.at(2));
    envelope.sender = addressesOf(value.at(3));
    envelope.replyTo = addressesOf(value.at(4));
    envelope.to = addressesOf(value.at(5));
    envelope.cc = addressesOf(value.at(6));
    envelope.bcc = addressesOf(value.at(7));
    envelope.inReplyTo = value.at(8).bytes();
    envelope.messageId = value.at(9).bytes();
    return envelope;
}

QString ImapEnvelope::subject() const {
    return mime::EncodedWords::decode(rawSubject);
}

QDateTime ImapEnvelope::date() const {
    return mime::MailDate::parse(rawDate);
}

} // namespace mail::imap
