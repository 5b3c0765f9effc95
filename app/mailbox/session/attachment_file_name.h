#pragma once

#include <QString>

namespace mail::mime {
struct MimePart;
}

namespace brindle {

// A file name from a message, reduced to a base name that is safe to propose for
// saving: no folders, no control or reserved characters, no device names, no hidden
// or dot-only names, at most 255 bytes in UTF-8 with the extension kept.
class AttachmentFileName {
public:
    static QString safeBaseName(const QString& name);
    // The name a part is listed under, made safe: its own file name; else, for a
    // forwarded message, its subject and ".eml"; else one made from its type
    // ("attachment.pdf"), or from its place when the type tells no extension ("part-3.bin").
    static QString forPart(const mail::mime::MimePart& part);
};

} // namespace brindle
