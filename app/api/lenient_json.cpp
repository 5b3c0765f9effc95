#include "api/lenient_json.h"

#include <cmath>
#include <limits>

namespace brindle {

namespace {

QString textOf(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

const Json& jsonMember(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

std::optional<qint64> readLenientInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double truncated = std::trunc(value.get<double>());
        // Out of range would be undefined behaviour, not a number.
        if (!(truncated >= -9.2e18 && truncated <= 9.2e18))
            return std::nullopt;
        return static_cast<qint64>(truncated);
    }
    bool ok = false;
    const qint64 parsed = textOf(value).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

qint64 readLenientInt(const Json& value, qint64 fallback) {
    return readLenientInteger(value).value_or(fallback);
}

double readLenientDouble(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    bool ok = false;
    const double parsed = textOf(value).toDouble(&ok);
    return ok ? parsed : 0.0;
}

std::optional<QString> readOptionalText(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    const QString text = textOf(value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

Json replyObject(const QByteArray& body) {
    Json reply = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (reply.is_discarded() || !reply.is_object())
        return Json::object();
    return reply;
}

QString displayTextOrDash(const Json& value, const QString& fallback) {
    const QString text = textOf(value).trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace brindle
