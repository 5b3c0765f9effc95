#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "base/byte_size.h"

namespace brindle {

// "-" without an address, the one address, else the first and how many more.
QString recipientSummaryText(const QStringList& addresses);

// The header's date in Korean, on the 12-hour clock, as the message holds it (no
// conversion of time zone).
QString messageHeaderDateText(const QDateTime& date);

} // namespace brindle
