#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace mail::mime {

struct MailAddress {
    QString name;
    QString address;

    bool operator==(const MailAddress&) const = default;
};

// Reads an address header (From, To, Cc, Bcc) leniently, as mail in the wild writes it:
// quoted and encoded display names, comments, groups (their members are kept), routes.
// Names are decoded with our own encoded-word decoder.
class AddressList {
public:
    static QList<MailAddress> parse(const QByteArray& raw);
};

} // namespace mail::mime
