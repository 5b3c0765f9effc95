#pragma once

#include <optional>

#include <QByteArray>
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
// A number as a real, else the value's text parsed as a real; 0 when that fails.
double readLenientDouble(const Json& value);
// The value as trimmed text; none for null and for blank text.
std::optional<QString> readOptionalText(const Json& value);

// A reply body read as a JSON object; anything else (not UTF-8, not JSON, no object)
// gives an empty object.
Json replyObject(const QByteArray& body);

// The value as trimmed text; the fallback for null and for blank text.
QString displayTextOrDash(const Json& value, const QString& fallback = QStringLiteral("-"));

} // namespace brindle
