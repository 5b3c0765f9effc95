#pragma once

#include <optional>

#include <QString>

#include "base/json.h"

namespace brindle {

// Readers for reply values whose kind the web API does not always keep.

// The member of an object, or null when the value is no object or lacks the member.
const Json& jsonMember(const Json& object, const char* key);

// An integer as it is, another number truncated towards zero, else the value's text
// parsed as a decimal integer; none when that fails.
std::optional<qint64> readLenientInteger(const Json& value);
qint64 readLenientInt(const Json& value, qint64 fallback = 0);

// The value as trimmed text; the fallback for null and for blank text.
QString displayTextOrDash(const Json& value, const QString& fallback = QStringLiteral("-"));

} // namespace brindle
