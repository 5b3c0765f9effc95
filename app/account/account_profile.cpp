/*
 * Reads user facts out of the overview JSON without holding state, with both text readers sharing
 * one helper that turns null into none and throws on other non-text values.
 */
#include "account/account_profile.h"

#include <stdexcept>

#include "api/lenient_json.h"

namespace brindle {

namespace {

std::optional<QString> userText(const Json& overview, const char* key) {
    // The key goes into the exception text, so a numeric display name reports "user.displayName is
    // not a text".
    const Json& value = jsonMember(jsonMember(overview, "user"), key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        throw std::invalid_argument(std::string("user.") + key + " is not a text");
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

namespace accountProfile {

const QStringList& displayLanguages() {
    static const QStringList languages{QStringLiteral("ko"), QStringLiteral("en"),
                                       QStringLiteral("zh"), QStringLiteral("ja"),
                                       QStringLiteral("vi"), QStringLiteral("ru")};
    return languages;
}

std::optional<QString> displayName(const Json& overview) {
    return userText(overview, "displayName");
}

std::optional<QString> language(const Json& overview) {
    const auto code = userText(overview, "preferredLocale");
    // The match is exact: "fr" and "EN" both give none, which lets the caller keep its current
    // language.
    if (code && displayLanguages().contains(*code))
        return code;
    return std::nullopt;
}

bool hasManagementRight(const Json& overview) {
    return jsonMember(overview, "canManageBilling") == Json(true);
}

} // namespace accountProfile

} // namespace brindle
