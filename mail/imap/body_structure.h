#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include "mail/imap/imap_value.h"

namespace mail::imap {

// A BODYSTRUCTURE node: a multipart with its children, or a single part. Section
// numbers follow RFC 3501 ("1", "2.1"), so parts can be fetched one by one.
struct BodyStructure {
    QByteArray type;                         // lower case: "text", "multipart"
    QByteArray subtype;                      // lower case: "plain", "mixed"
    QMap<QByteArray, QByteArray> parameters; // keys lower case, values raw
    QByteArray id;
    QByteArray encoding; // lower case
    quint64 size = 0;
    QByteArray disposition; // lower case: "attachment", "inline" or empty
    QMap<QByteArray, QByteArray> dispositionParameters;
    QByteArray section; // "" for the top of a multipart message
    QList<BodyStructure> children;

    static BodyStructure fromValue(const ImapValue& value);

    bool isMultipart() const { return type == "multipart"; }
    bool isAttachment() const { return disposition == "attachment"; }
    // Every single part, depth first, in document order.
    QList<const BodyStructure*> leaves() const;
};

} // namespace mail::imap
