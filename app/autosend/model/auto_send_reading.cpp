#include "autosend/model/auto_send_reading.h"

#include <algorithm>

namespace brindle {

namespace {

QString textOf(const Json& value) {
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

std::optional<qint64> wholeInteger(const Json& value) {
    if (value.is_number_integer())
        return value.is_number_unsigned() ? static_cast<qint64>(std::min<std::uint64_t>(
                                                value.get<std::uint64_t>(), INT64_MAX))
                                          : value.get<qint64>();
    bool ok = false;
    const qint64 parsed = textOf(value).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

} // namespace

QString textOrDefault(const Json& value, const QString& fallback) {
    const QString text = textOf(value).trimmed();
    return text.isEmpty() ? fallback : text;
}

int parseClampedInt(const Json& value, int low, int high, int fallback) {
    const qint64 number = wholeInteger(value).value_or(fallback);
    return static_cast<int>(std::clamp<qint64>(number, low, high));
}

QList<Json> readMapList(const Json& value) {
    QList<Json> list;
    if (!value.is_array())
        return list;
    for (const Json& element : value) {
        // The service sends objects only; anything else is passed over.
        if (element.is_object())
            list.append(element);
    }
    return list;
}

int readLogPageSize(const Json& value) {
    const auto number = wholeInteger(value);
    return number && (*number == 10 || *number == 50 || *number == 100) ? static_cast<int>(*number)
                                                                        : 10;
}

bool isOnUnlessFalse(const Json& value) {
    return !(value.is_boolean() && !value.get<bool>());
}

} // namespace brindle
