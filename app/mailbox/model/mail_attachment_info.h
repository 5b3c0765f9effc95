#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace brindle {

// One attachment of a message as the screens show it.
struct MailAttachmentInfo {
    QString fileName;
    QString mediaType;
    qint64 sizeBytes = 0;
    std::optional<QByteArray> content;
};

} // namespace brindle
