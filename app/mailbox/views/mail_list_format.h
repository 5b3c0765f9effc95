#pragma once

#include <QDateTime>
#include <QString>

#include "mailbox/model/mail_sender_text.h"

namespace brindle {

struct MailListItem;

// The sender column of a row: the recipients for sent mail, else the sender.
QString mailRowSenderText(const MailListItem& item);

bool isSameCalendarDay(const QDateTime& a, const QDateTime& b);
// "HH:mm" today, the Korean weekday within the week, else "M.d"; in local time.
QString formatMailListDate(const QDateTime& date, const QDateTime& now);

} // namespace brindle
