#include "base/byte_size.h"

namespace brindle {

QString formatByteSize(qint64 bytes) {
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = 1024 * 1024;
    if (bytes < kKilo)
        return QString::number(bytes) + QStringLiteral("B");
    if (bytes < kMega)
        return QString::number(static_cast<double>(bytes) / kKilo, 'f', 0) + QStringLiteral("KB");
    return QString::number(static_cast<double>(bytes) / kMega, 'f', 1) + QStringLiteral("MB");
}

} // namespace brindle
