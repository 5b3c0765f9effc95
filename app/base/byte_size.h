#pragma once

#include <QString>

namespace brindle {

// Bytes as "1023B", "1KB" or "1.5MB" (binary units, no blank). Kilobytes round to the
// nearest whole one and megabytes to one decimal, halves away from zero.
QString formatByteSize(qint64 bytes);

} // namespace brindle
