#include "mail/imap/fetch_request.h"

#include "mail/net/mail_error.h"

namespace mail::imap {

namespace {

bool isSectionText(const QByteArray& section) {
    for (char c : section) {
        const bool digit = c >= '0' && c <= '9';
        const bool upper = c >= 'A' && c <= 'Z';
        if (!digit && !upper && c != '.')
            return false;
    }
    return true;
}

} // namespace

QByteArray FetchRequest::itemList() const {
    QList<QByteArray> items;
    if (uid)
        items << "UID";
    if (flags)
        items << "FLAGS";
    if (size)
        items << "RFC822.SIZE";
    if (internalDate)
        items << "INTERNALDATE";
    if (envelope)
        items << "ENVELOPE";
    if (bodyStructure)
        items << "BODYSTRUCTURE";
    for (const QByteArray& section : sections) {
        if (!isSectionText(section))
            throw MailError(ErrorKind::InvalidInput, QStringLiteral("FETCH"),
                            QStringLiteral("not a section: ") +
                                QString::fromLatin1(section.toPercentEncoding()));
        items << "BODY.PEEK[" + section + "]";
    }
    return '(' + items.join(' ') + ')';
}

} // namespace mail::imap
