#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace brindle {

// "-" without an address, the one address, else the first and how many more.
QString recipientSummaryText(const QStringList& addresses);

// The header's date in Korean, on the 12-hour clock, as the message holds it (no
// conversion of time zone).
QString messageHeaderDateText(const QDateTime& date);

// Bytes as "1023B", "1KB" or "1.5MB" (binary units, no blank). Kilobytes round to the
// nearest whole one and megabytes to one decimal, halves away from zero.
QString formatByteSize(qint64 bytes);

} // namespace brindle
