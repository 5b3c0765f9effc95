/*
 * Reads the lines of an EHLO reply into a list of capabilities and a list of known login
 * mechanisms, which has() and hasAuth() then search without regard to case.
 */
#include "mail/smtp/ehlo_capabilities.h"

namespace mail::smtp {

EhloCapabilities EhloCapabilities::parse(const QList<QByteArray>& replyLines) {
    static const QList<QByteArray> kKnownMechanisms = {"PLAIN", "LOGIN", "CRAM-MD5", "XOAUTH2"};
    EhloCapabilities result;
    for (const QByteArray& line : replyLines) {
        // A bare "250" passes, and the size test keeps line[3] from being read there; "2500 x" is
        // skipped.
        if (!line.startsWith("250") || (line.size() > 3 && line[3] != ' ' && line[3] != '-'))
            continue;
        const QByteArray text = line.mid(4).trimmed();
        result.capabilities.append(text);
        if (!text.toUpper().startsWith("AUTH "))
            continue;
        // Mechanisms are words of the line, so "XPLAIN" is not taken for PLAIN.
        const QList<QByteArray> words = text.toUpper().mid(5).simplified().split(' ');
        for (const QByteArray& mechanism : kKnownMechanisms) {
            if (words.contains(mechanism) && !result.authMechanisms.contains(mechanism))
                result.authMechanisms.append(mechanism);
        }
    }
    return result;
}

bool EhloCapabilities::has(const QByteArray& keyword) const {
    for (const QByteArray& capability : capabilities) {
        // Only the first word is compared, so "SIZE 1000" answers to SIZE and its parameter is
        // ignored.
        const QByteArray first = capability.split(' ').front();
        if (first.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool EhloCapabilities::hasAuth(const QByteArray& mechanism) const {
    return authMechanisms.contains(mechanism.toUpper());
}

} // namespace mail::smtp
