/*
 * Puts a fixed prefix on the names a mail uses, whether given singly, as blank-separated tokens or
 * as a fragment address. All three forms go through the same single-name step, so an id and the
 * references to it come out alike.
 */
#include "message_view/mail_html_names.h"

namespace brindle {

namespace {

constexpr QLatin1StringView kPrefix("mail-");

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

} // namespace

QString MailHtmlNames::prefixed(QStringView name) {
    if (name.startsWith(kPrefix))
        return name.toString();
    QString result;
    result.reserve(kPrefix.size() + name.size());
    result += kPrefix;
    result += name;
    return result;
}

QString MailHtmlNames::prefixedList(QStringView names) {
    QString list;
    qsizetype i = 0;
    while (i < names.size()) {
        while (i < names.size() && isBlank(names[i]))
            ++i;
        const qsizetype start = i;
        while (i < names.size() && !isBlank(names[i]))
            ++i;
        // Just trailing blanks were left; going on would add a bare prefix for an empty name.
        if (i == start)
            break;
        if (!list.isEmpty())
            list += u' ';
        list += prefixed(names.mid(start, i - start));
    }
    return list;
}

QString MailHtmlNames::prefixedFragment(const QString& address) {
    const QString trimmed = address.trimmed();
    // A lone "#" has no name to prefix and, like other addresses, is returned untrimmed.
    if (trimmed.size() < 2 || trimmed[0] != u'#')
        return address;
    return u'#' + prefixed(QStringView(trimmed).mid(1));
}

} // namespace brindle
