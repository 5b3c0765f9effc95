#include "mailbox/model/mail_sender_text.h"

namespace brindle {

QString senderDisplayText(const QString& name, const QString& address) {
    const QString shownName = name.trimmed();
    const QString shownAddress = address.trimmed();
    if (!shownName.isEmpty() && shownName.compare(shownAddress, Qt::CaseInsensitive) != 0)
        return shownName;
    // The first "@" divides; one in first place leaves the address whole.
    const qsizetype at = shownAddress.indexOf(QLatin1Char('@'));
    if (at > 0)
        return shownAddress.left(at);
    return shownAddress;
}

} // namespace brindle
