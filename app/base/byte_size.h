#pragma once

#include <QString>

namespace brindle {

// A byte count for people: "500B", "2KB", "1.5MB" (binary units, no blank).
QString formatByteSize(qint64 bytes);

} // namespace brindle
