#pragma once

#include <QDateTime>
#include <QString>

namespace brindle {

struct MailListItem;

// The name when it says more than the address, else the address's local part.
QString senderDisplayText(const QString& name, const QString& address);
// The sender column of a row: the recipients for sent mail, else the sender.
QString mailRowSenderText(const MailListItem& item);

bool isSameCalendarDay(const QDateTime& a, const QDateTime& b);
// "HH:mm" today, the Korean weekday within the week, else "M.d"; in local time.
QString formatMailListDate(const QDateTime& date, const QDateTime& now);

} // namespace brindle
