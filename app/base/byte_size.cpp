/*
 * Formats a byte count in the largest of three units that it reaches.
 */
#include "base/byte_size.h"

#include <cmath>

namespace brindle {

QString formatByteSize(qint64 bytes) {
    constexpr qint64 kKibi = 1024;
    constexpr qint64 kMebi = kKibi * kKibi;
    if (bytes >= kMebi) {
        // Rounds in tenths: 1572864 bytes make 15 tenths, shown as "1.5MB".
        const double tenths = std::round(static_cast<double>(bytes) * 10 / kMebi);
        return QString::number(tenths / 10, 'f', 1) + QStringLiteral("MB");
    }
    if (bytes >= kKibi) {
        // For example, 1536 bytes are 1.5 units and show as "2KB".
        const auto kibi = static_cast<qint64>(std::round(static_cast<double>(bytes) / kKibi));
        return QString::number(kibi) + QStringLiteral("KB");
    }
    return QString::number(bytes) + QStringLiteral("B");
}

} // namespace brindle
