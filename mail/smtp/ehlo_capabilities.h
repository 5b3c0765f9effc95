#pragma once

#include <QByteArray>
#include <QList>

namespace mail::smtp {

// What an EHLO reply announces. Only lines with code 250 count; an "AUTH " line adds
// the mechanisms PLAIN, LOGIN, CRAM-MD5 and XOAUTH2 that it names.
struct EhloCapabilities {
    QList<QByteArray> capabilities;
    QList<QByteArray> authMechanisms;

    static EhloCapabilities parse(const QList<QByteArray>& replyLines);
    // Whether a capability keyword is announced ("STARTTLS", "8BITMIME", "SMTPUTF8").
    bool has(const QByteArray& keyword) const;
    bool hasAuth(const QByteArray& mechanism) const;
};

} // namespace mail::smtp
