#pragma once

#include <QString>

namespace brindle {

// A file name from a message, reduced to a base name that is safe to propose for
// saving: no folders, no control or reserved characters, no device names, no hidden
// or dot-only names, at most 255 bytes in UTF-8 with the extension kept.
class AttachmentFileName {
public:
    static QString safeBaseName(const QString& name);
};

} // namespace brindle
