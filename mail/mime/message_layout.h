#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

#include "mail/mime/mime_message.h"

namespace mail::mime {

// How a mail reader lays a message out (RFC 2046, RFC 2183): the text it shows as the
// body, in order, and every other part, listed beside it, so that nothing the message
// holds is lost. It points into the message, which must outlive it.
struct MessageLayout {
    // One stretch of the body: a plain-text part, an HTML part, or both when they are the
    // two renderings of one multipart/alternative.
    struct Block {
        const MimePart* plain = nullptr;
        const MimePart* html = nullptr;
    };

    QList<Block> body;
    // Every part that is not shown as the body, in document order. An inline text with a
    // file name is listed as well as shown; an attached message is listed, followed by
    // what its own layout lists. The images of an HTML body are listed too: whether the
    // HTML shows them is for the caller to tell.
    QList<const MimePart*> listed;

    // `absent` holds the sections whose content was not fetched: they are listed, never
    // shown.
    static MessageLayout of(const MimeMessage& message, const QSet<QByteArray>& absent = {});
};

} // namespace mail::mime
