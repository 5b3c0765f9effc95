#pragma once

#include <QString>

namespace brindle {

// The MIME type an attachment is sent as, by the extension of its name.
QString composeMimeTypeForName(const QString& fileName);

} // namespace brindle
