#pragma once

#include <chrono>

#include <QByteArray>
#include <QList>
#include <qcoro/qcorotask.h>

#include "mail/imap/body_structure.h"
#include "mail/imap/fetched_message.h"

namespace mail::imap {

class ImapClient;

// A message's source as far as it was fetched: whole when it is within the size limit,
// otherwise its header and the parts that are text or images and not attachments (texts
// first, as many as fit the size limit together), assembled into a MIME message whose
// other parts keep their headers but no content.
struct MessageContents {
    struct OmittedPart {
        QByteArray section;
        quint64 size = 0;
    };

    QByteArray bytes;
    bool partial = false;
    QList<OmittedPart> omitted;
    std::optional<QList<QByteArray>> flags;

    static QCoro::Task<MessageContents> fetch(ImapClient& client, quint32 uid, quint64 sizeLimit,
                                              std::chrono::milliseconds timeout);
    // Puts a partial message together from its structure and fetched sections.
    static MessageContents assemble(const BodyStructure& structure, const FetchedMessage& sections);
    static bool isWanted(const BodyStructure& leaf);
};

} // namespace mail::imap
