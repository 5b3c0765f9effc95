#pragma once

#include <QList>
#include <QString>

#include "base/json.h"

namespace brindle {

// Readers of the scheduled-send overview, whose values the service does not always
// keep in their kind.

// The value's text, trimmed; the fallback for null, absent and blank values.
QString textOrDefault(const Json& value, const QString& fallback = {});
// An integer as it is, else the value's text as a whole decimal integer (a real such as
// 30.0 does not parse), else the fallback; then clamped to low..high.
int parseClampedInt(const Json& value, int low, int high, int fallback);
// The array's object elements, in order; anything else gives none.
QList<Json> readMapList(const Json& value);
// 10, 50 or 100; anything else gives 10.
int readLogPageSize(const Json& value);
// On unless exactly false.
bool isOnUnlessFalse(const Json& value);

} // namespace brindle
