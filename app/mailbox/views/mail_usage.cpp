/*
 * Turns raw quota numbers into the text and percent that the usage card shows. MailUsage::of
 * settles the percent and the text separately, and formatQuotaSize writes the sizes.
 */
#include "mailbox/views/mail_usage.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {

constexpr qint64 kKilo = 1024;
constexpr qint64 kMega = kKilo * 1024;
constexpr qint64 kGiga = kMega * 1024;

QString oneDecimal(qint64 bytes, qint64 unit, const char* suffix) {
    const double value = static_cast<double>(bytes) / static_cast<double>(unit);
    return QString::number(value, 'f', 1) + QLatin1String(suffix);
}

} // namespace

// The unit is chosen before rounding, so 1048575 bytes, one short of a mega, reads 1024.0KB.
QString formatQuotaSize(qint64 bytes) {
    if (bytes >= kGiga)
        return oneDecimal(bytes, kGiga, "GB");
    if (bytes >= kMega)
        return oneDecimal(bytes, kMega, "MB");
    if (bytes < kKilo)
        return QString::number(bytes) + QLatin1String("B");
    return oneDecimal(bytes, kKilo, "KB");
}

MailUsage MailUsage::of(std::optional<qint64> usedBytes, std::optional<qint64> quotaBytes,
                        std::optional<qint64> serverPercent, bool unlimited) {
    MailUsage usage;
    std::optional<qint64> percent = serverPercent;
    // A server percent wins over the computed one. A quota below 1 gives no percent, which also
    // avoids dividing by zero. 1 of 200 bytes is 0.5 and rounds to 1.
    if (!percent && usedBytes && quotaBytes && *quotaBytes >= 1) {
        // std::round takes halves away from zero.
        percent = static_cast<qint64>(
            std::round(static_cast<double>(*usedBytes) * 100.0 / static_cast<double>(*quotaBytes)));
    }
    // Use beyond the quota shows as 100.
    if (percent)
        usage.percent = static_cast<int>(std::clamp<qint64>(*percent, 0, 100));

    // The unlimited flag shapes only the text, not the percent.
    if (!usedBytes)
        usage.text = QStringLiteral("집계 중");
    else if (unlimited)
        usage.text = formatQuotaSize(*usedBytes) + QStringLiteral(" / 무제한");
    else if (!quotaBytes)
        usage.text = formatQuotaSize(*usedBytes);
    else
        usage.text =
            formatQuotaSize(*usedBytes) + QStringLiteral(" / ") + formatQuotaSize(*quotaBytes);
    return usage;
}

} // namespace brindle
