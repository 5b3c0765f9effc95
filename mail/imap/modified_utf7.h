#pragma once

#include <QByteArray>
#include <QString>

namespace mail::imap {

// IMAP's modified UTF-7 for mailbox names (RFC 3501 5.1.3): printable ASCII stands
// for itself, "&" is "&-", everything else is UTF-16 in base64 with "," for "/"
// between "&" and "-". The encoder never emits a control character.
class ModifiedUtf7 {
public:
    static QByteArray encode(const QString& name);
    // Lenient: a malformed run is kept as it stands rather than losing the name.
    static QString decode(const QByteArray& encoded);
};

} // namespace mail::imap
