#pragma once

#include <QByteArray>
#include <QDateTime>

namespace mail::mime {

class MailDate {
public:
    // An RFC 5322 Date header, leniently (as GMime reads it); invalid when unreadable.
    static QDateTime parse(const QByteArray& raw);
    // IMAP's INTERNALDATE: "17-Jul-1996 02:44:25 -0700".
    static QDateTime parseInternalDate(const QByteArray& raw);
};

} // namespace mail::mime
