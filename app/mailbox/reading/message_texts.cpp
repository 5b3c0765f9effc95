#include "mailbox/reading/message_texts.h"

#include <cmath>

#include "i18n/date_formatting.h"

namespace brindle {

QString recipientSummaryText(const QStringList& addresses) {
    if (addresses.isEmpty())
        return QStringLiteral("-");
    if (addresses.size() == 1)
        return addresses.first();
    return addresses.first() + QStringLiteral(" 외 ") + QString::number(addresses.size() - 1) +
           QStringLiteral("명");
}

QString messageHeaderDateText(const QDateTime& date) {
    if (!date.isValid())
        return {};
    return formatDatePattern(date, QStringLiteral("yyyy.MM.dd (E) hh:mm a"), QStringLiteral("ko"));
}

QString formatByteSize(qint64 bytes) {
    constexpr qint64 kKibi = 1024;
    constexpr qint64 kMebi = kKibi * kKibi;
    if (bytes >= kMebi) {
        const double tenths = std::round(static_cast<double>(bytes) * 10 / kMebi);
        return QString::number(tenths / 10, 'f', 1) + QStringLiteral("MB");
    }
    if (bytes >= kKibi) {
        const auto kibi = static_cast<qint64>(std::round(static_cast<double>(bytes) / kKibi));
        return QString::number(kibi) + QStringLiteral("KB");
    }
    return QString::number(bytes) + QStringLiteral("B");
}

} // namespace brindle
