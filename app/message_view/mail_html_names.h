#pragma once

#include <QString>
#include <QStringView>

namespace brindle {

// The mail's own ids, names and classes, moved into a space of their own so that a
// mail can neither reach nor restyle the elements of the view around it. A name that
// is already in that space stays as it is, so sanitising twice changes nothing.
class MailHtmlNames {
public:
    static QString prefixed(QStringView name);
    // A blank-separated list of names (classes, id references).
    static QString prefixedList(QStringView names);
    // "#x" as "#mail-x"; any other address stays as it is.
    static QString prefixedFragment(const QString& address);
};

} // namespace brindle
