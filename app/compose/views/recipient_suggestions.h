#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace brindle {

struct MailListItem;

// The addresses offered to the recipient fields: senders and To, Cc, Bcc addresses of
// the loaded messages, lower-cased, without the account's own, sorted and unique.
QStringList recipientSuggestions(const QList<MailListItem>& messages,
                                 const QString& accountAddress);

// What the list offers for a typed text: the suggestions containing it (trimmed,
// lower-cased), in their order, less the chosen addresses; nothing for an empty text.
QStringList recipientSuggestionOffers(const QString& typed, const QStringList& suggestions,
                                      const QStringList& chosen);

} // namespace brindle
