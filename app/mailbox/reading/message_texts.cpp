/*
 * Turns a message's recipients and date into the short Korean texts that its header shows.
 */
#include "mailbox/reading/message_texts.h"

#include "i18n/date_formatting.h"

namespace brindle {

QString recipientSummaryText(const QStringList& addresses) {
    if (addresses.isEmpty())
        return QStringLiteral("-");
    if (addresses.size() == 1)
        return addresses.first();
    // Addresses a, b and c give "a 외 2명": the number leaves out the first.
    return addresses.first() + QStringLiteral(" 외 ") + QString::number(addresses.size() - 1) +
           QStringLiteral("명");
}

QString messageHeaderDateText(const QDateTime& date) {
    if (!date.isValid())
        return {};
    return formatDatePattern(date, QStringLiteral("yyyy.MM.dd (E) hh:mm a"), QStringLiteral("ko"));
}

} // namespace brindle
