#pragma once

#include <QByteArray>
#include <QString>

#include "mail/imap/body_structure.h"

namespace emulator {

// The short preview that the web API sends for a message, made from its first text part.
class MessageSnippet {
public:
    static constexpr qsizetype kLength = 130;
    // Larger text parts are not fetched for a preview.
    static constexpr quint64 kMaxPartSize = 1024 * 1024;

    // The first plain-text part that is no attachment, else the first such HTML part;
    // none when there is none within the size limit.
    static const mail::imap::BodyStructure* textPart(const mail::imap::BodyStructure& structure);
    // The section that fetches the part's content.
    static QByteArray sectionOf(const mail::imap::BodyStructure& part);
    // The preview of the part's content as fetched (transfer encoding and charset as the
    // structure tells).
    static QString fromPart(const mail::imap::BodyStructure& part, const QByteArray& content);
    // Blanks collapsed, cut after kLength characters with "…".
    static QString fromText(const QString& text);
    static QString textOfHtml(const QString& html);
};

} // namespace emulator
