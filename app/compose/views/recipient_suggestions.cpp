#include "compose/views/recipient_suggestions.h"

#include <set>

#include "mailbox/model/mail_list_item.h"

namespace brindle {

QStringList recipientSuggestions(const QList<MailListItem>& messages,
                                 const QString& accountAddress) {
    std::set<QString> addresses;
    const QString own = accountAddress.trimmed().toLower();
    auto offer = [&](const QString& address) {
        const QString normal = address.trimmed().toLower();
        if (!normal.isEmpty() && normal != own)
            addresses.insert(normal);
    };
    for (const MailListItem& message : messages) {
        offer(message.senderAddress);
        for (const QStringList* list : {&message.to, &message.cc, &message.bcc}) {
            for (const QString& address : *list)
                offer(address);
        }
    }
    return QStringList(addresses.begin(), addresses.end());
}

QStringList recipientSuggestionOffers(const QString& typed, const QStringList& suggestions,
                                      const QStringList& chosen) {
    const QString query = typed.trimmed().toLower();
    QStringList offers;
    if (query.isEmpty())
        return offers;
    for (const QString& suggestion : suggestions) {
        if (suggestion.contains(query) && !chosen.contains(suggestion))
            offers.append(suggestion);
    }
    return offers;
}

} // namespace brindle
