#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>

#include "mail/mime/header_value.h"

namespace mail::mime {

class MimeMessage;

struct MimeHeader {
    QByteArray name;
    // Unfolded, as written (encoded words and all).
    QByteArray rawValue;
};

// The value of the first header of that name (names compare without regard to case).
QByteArray firstHeader(const QList<MimeHeader>& headers, const QByteArray& name);

// One node of a parsed message, copied out of GMime so it can travel between threads.
// Sections follow IMAP numbering, so a part can be matched with BODYSTRUCTURE.
struct MimePart {
    QByteArray mediaType; // lower case: "text/plain"
    HeaderValue contentType;
    HeaderValue contentDisposition;
    QByteArray transferEncoding; // lower case
    QByteArray section;
    QList<MimeHeader> headers;
    // The content with its transfer encoding undone; an attached message's source; the
    // body, as written, of a multipart whose parts could not be read.
    QByteArray content;
    bool isMultipart = false;
    // The message inside a message/rfc822 part, parsed; its sections follow this one's.
    std::shared_ptr<const MimeMessage> attached;

    QByteArray rawHeader(const QByteArray& name) const;
    QByteArray charset() const { return contentType.parameter("charset").toLatin1(); }
    // The disposition's file name, else the type's name parameter; trimmed.
    QString fileName() const;
    // Without the angle brackets.
    QString contentId() const;
    QString contentLocation() const;
    bool isAttachment() const { return contentDisposition.value == "attachment"; }
    bool isText() const { return mediaType.startsWith("text/"); }
    // A multipart read as one part: it has no boundary, or it lies past the depth limit.
    bool isUnsplitMultipart() const { return !isMultipart && mediaType.startsWith("multipart/"); }
    // The content decoded with its charset (our alias table; UTF-8 or CP949 when unknown).
    QString text() const;
};

} // namespace mail::mime
