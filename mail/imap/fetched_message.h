#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>

#include "mail/imap/body_structure.h"
#include "mail/imap/imap_envelope.h"
#include "mail/imap/imap_value.h"

namespace mail::imap {

// What a FETCH response told about one message. Fields the server did not send stay
// unset, so a flag update is not mistaken for a message without flags.
struct FetchedMessage {
    quint32 sequence = 0;
    quint32 uid = 0;
    std::optional<QList<QByteArray>> flags;
    std::optional<quint64> size;
    std::optional<ImapEnvelope> envelope;
    std::optional<BodyStructure> bodyStructure;
    QDateTime internalDate;
    quint64 modSeq = 0;
    // Section ("", "HEADER", "1.2") to its bytes; NIL sections are left out.
    QHash<QByteArray, QByteArray> sections;

    // Reads "* <sequence> FETCH (<items>)".
    static FetchedMessage fromValue(quint32 sequence, const ImapValue& items);
    // Adds what a later response for the same message said.
    void merge(const FetchedMessage& later);
    bool hasFlag(const QByteArray& flag) const;
    // Flags compare without regard to case (RFC 3501 2.3.2).
    static bool containsFlag(const QList<QByteArray>& flags, const QByteArray& flag);
};

} // namespace mail::imap
