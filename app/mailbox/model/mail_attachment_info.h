#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace brindle {

// One attachment of a message as the screens show it. Without content (a part of a
// message too large to fetch whole) the size is an estimate of the decoded content, and
// the section names the part for a fetch of its own.
struct MailAttachmentInfo {
    QString fileName;
    QString mediaType;
    qint64 sizeBytes = 0;
    std::optional<QByteArray> content;
    QByteArray section;
};

} // namespace brindle
