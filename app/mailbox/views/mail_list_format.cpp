/*
 * Turns a mail's correspondents and date into the short texts of a list row.
 */
#include "mailbox/views/mail_list_format.h"

#include "i18n/date_formatting.h"
#include "mailbox/model/mail_list_item.h"

namespace brindle {

QString mailRowSenderText(const MailListItem& item) {
    if (item.sentFolder) {
        return item.recipients.isEmpty() ? QStringLiteral("(받는 사람 없음)")
                                         : item.recipients.join(QStringLiteral(", "));
    }
    return senderDisplayText(item.senderName, item.senderAddress);
}

// Both times are converted first, since the same instant can fall on different dates in different
// zones.
bool isSameCalendarDay(const QDateTime& a, const QDateTime& b) {
    return a.toLocalTime().date() == b.toLocalTime().date();
}

QString formatMailListDate(const QDateTime& date, const QDateTime& now) {
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    if (isSameCalendarDay(local, now))
        return formatDatePattern(local, QStringLiteral("HH:mm"));
    constexpr qint64 kDaySeconds = 24 * 60 * 60;
    // Integer division drops the part day: 6 days 23 hours counts as 6 and shows the weekday, 7
    // full days show month and day. A date on a later day than now gives zero or less, so it shows
    // the weekday too.
    if (local.secsTo(now) / kDaySeconds >= 7)
        return formatDatePattern(local, QStringLiteral("M.d"));
    return formatDatePattern(local, QStringLiteral("E"), QStringLiteral("ko"));
}

} // namespace brindle
