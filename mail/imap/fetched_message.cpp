#include "mail/imap/fetched_message.h"

#include "mail/mime/mail_date.h"

namespace mail::imap {

namespace {

// "BODY[1.2]<0>" gives "1.2"; "RFC822" and "BODY[]" give "".
std::optional<QByteArray> sectionOf(const QByteArray& key) {
    if (key == "RFC822")
        return QByteArray();
    if (key == "RFC822.HEADER")
        return QByteArray("HEADER");
    if (key == "RFC822.TEXT")
        return QByteArray("TEXT");
    if (!key.startsWith("BODY[") && !key.startsWith("BINARY["))
        return std::nullopt;
    const qsizetype open = key.indexOf('[');
    const qsizetype close = key.indexOf(']', open);
    if (close < 0)
        return std::nullopt;
    return key.mid(open + 1, close - open - 1);
}

} // namespace

FetchedMessage FetchedMessage::fromValue(quint32 sequence, const ImapValue& items) {
    FetchedMessage message;
    message.sequence = sequence;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QByteArray key = items.at(i).bytes().toUpper();
        const ImapValue& value = items.at(i + 1);
        if (key == "UID") {
            message.uid = quint32(value.number().value_or(0));
        } else if (key == "FLAGS") {
            QList<QByteArray> flags;
            for (const ImapValue& flag : value.items())
                flags.append(flag.bytes());
            message.flags = flags;
        } else if (key == "RFC822.SIZE") {
            message.size = value.number().value_or(0);
        } else if (key == "ENVELOPE") {
            message.envelope = ImapEnvelope::fromValue(value);
        } else if (key == "BODYSTRUCTURE" || key == "BODY") {
            message.bodyStructure = BodyStructure::fromValue(value);
        } else if (key == "INTERNALDATE") {
            message.internalDate = mime::MailDate::parseInternalDate(value.bytes());
        } else if (key == "MODSEQ") {
            message.modSeq = value.at(0).number().value_or(0);
        } else if (const auto section = sectionOf(key); section && !value.isNil()) {
            message.sections.insert(*section, value.bytes());
        }
    }
    return message;
}

void FetchedMessage::merge(const FetchedMessage& later) {
    if (later.uid)
        uid = later.uid;
    if (later.flags)
        flags = later.flags;
    if (later.size)
        size = later.size;
    if (later.envelope)
        envelope = later.envelope;
    if (later.bodyStructure)
        bodyStructure = later.bodyStructure;
    if (later.internalDate.isValid())
        internalDate = later.internalDate;
    if (later.modSeq)
        modSeq = later.modSeq;
    for (auto it = later.sections.begin(); it != later.sections.end(); ++it)
        sections.insert(it.key(), it.value());
}

bool FetchedMessage::hasFlag(const QByteArray& flag) const {
    return flags && containsFlag(*flags, flag);
}

bool FetchedMessage::containsFlag(const QList<QByteArray>& flags, const QByteArray& flag) {
    for (const QByteArray& own : flags) {
        if (own.compare(flag, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace mail::imap
