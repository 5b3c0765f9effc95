#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "base/json.h"

namespace brindle {

// What the account overview (the reply of GET /api/app/settings) says about the user.
// AccountState applies these in order: the overview is kept whole first, then the
// display name, then the language, so a malformed language still leaves the name set.
namespace accountProfile {

// The six display languages the app offers.
const QStringList& displayLanguages();

// user.displayName as received, none when absent; throws std::invalid_argument when it
// holds anything but text.
std::optional<QString> displayName(const Json& overview);

// user.preferredLocale when it names one of the display languages, else none; throws
// std::invalid_argument when it holds anything but text.
std::optional<QString> language(const Json& overview);

// Only the JSON value true grants the right; the text "true" does not.
bool hasManagementRight(const Json& overview);

} // namespace accountProfile

} // namespace brindle
