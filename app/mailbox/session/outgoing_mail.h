#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "compose/model/compose_data.h"
#include "mail/mime/outgoing_message.h"

namespace brindle {

// One image taken out of the compose HTML.
struct InlineImagePart {
    // "inline-N.ext", N counting the images taken out, from 1.
    QString fileName;
    QByteArray content;
    // As the data: URL wrote it.
    QString mimeType;
    // Without angle brackets.
    QString contentId;
};

struct InlineImageExtraction {
    // The HTML with each extracted image's src turned into cid:.
    QString html;
    QList<InlineImagePart> parts;
};

// Turns the editor's inline data: images into parts with Content-IDs. A URL whose data
// does not decode, or whose type is no type/subtype of tokens, stays as it was.
InlineImageExtraction extractInlineImages(const QString& html);

// The message of `data` for the given To list, from the account address with the
// sender name as personal name when there is one. Pure, so it may run on a worker.
mail::mime::OutgoingMessage buildOutgoingMail(const ComposeData& data, const QStringList& to,
                                              const QString& fromAddress,
                                              const QString& senderName);

} // namespace brindle
