#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace brindle {

// One attachment of the compose form: the whole file, shared and never changed.
struct ComposeAttachment {
    QString fileName;
    QByteArray content;
    QString mimeType;
};

// One composed message, built fresh for each send or save and never changed after.
struct ComposeData {
    QStringList to;
    QStringList cc;
    QStringList bcc;
    // Trimmed; may be empty (drafts).
    QString subject;
    // Trailing white space removed.
    QString plainText;
    // Inline images are still data: URLs here.
    QString html;
    QList<ComposeAttachment> attachments;
    // One message per To address ("개별 발송").
    bool individualSend = false;
    // Of the message replied to: its Message-ID and References, so that the reply threads.
    QString sourceMessageId;
    QStringList sourceReferences;
};

} // namespace brindle
