#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace brindle {

// Keeps mail CSS that can only style: no script (expression(), behaviours, bindings,
// script URLs), no imported style sheets, and url() only for addresses an image may
// load from. Escapes and comments are undone before the checks, as a browser would.
class MailCssFilter {
public:
    // Maps an address in url() to the one to keep (Content-IDs to data URLs).
    using UrlResolver = std::function<QString(const QString&)>;

    // The CSS to keep, or none when it has to go whole.
    static std::optional<QString> filter(const QString& css, const UrlResolver& resolve);
    // The CSS with its escapes and comments undone, lower case, without blanks.
    static QString normalized(const QString& css);
};

} // namespace brindle
