#pragma once

#include <optional>

#include <QString>

namespace brindle {

// Which addresses mail HTML may keep, and the rewrites of image addresses.
class MailUrlPolicy {
public:
    // The scheme as a browser reads it (tabs, line breaks and control characters
    // dropped, lower case), or empty for a relative address.
    static QString scheme(const QString& url);
    // Links keep http, https, mailto, tel, ftp and relative addresses; others become "#".
    static QString safeLink(const QString& url);
    // The address as a browser parses it: surrounding blanks and control characters
    // and every tab and line break dropped, and for http-like and relative addresses
    // backslashes read as slashes up to the query.
    static QString browserForm(const QString& url);
    // Images load over http or https, from data: image URLs, Content-IDs or relative
    // addresses; none for anything else, UNC paths included. Gives the browser's form.
    static std::optional<QString> safeImageSource(const QString& url);
    // "…#https://x" becomes "https://x", "//x" gets "https:", "/x" gets the origin.
    static QString rewriteImageSource(const QString& url, const QString& webMailOrigin);
};

} // namespace brindle
