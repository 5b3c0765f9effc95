#include "mail/imap/body_section.h"

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "mail/imap/imap_client.h"
#include "mail/mime/transfer_decoding.h"

namespace mail::imap {

QCoro::Task<QByteArray> BodySection::fetch(ImapClient& client, quint32 uid, QByteArray section,
                                           QByteArray transferEncoding, quint64 sizeLimit,
                                           std::chrono::milliseconds timeout) {
    FetchRequest request;
    request.sections = {section};
    request.sizeLimit = sizeLimit;
    const SequenceSet set = SequenceSet::single(uid);
    QList<FetchedMessage> fetched =
        co_await client.fetch(set, request, ImapClient::Numbers::Uids, timeout);
    if (fetched.isEmpty() || !fetched.front().sections.contains(section))
        throw MailError(ErrorKind::Server, QStringLiteral("UID FETCH"),
                        QStringLiteral("the part is not on the server"));
    const QByteArray encoded = fetched.front().sections.take(section);
    fetched.clear();
    if (quint64(encoded.size()) > sizeLimit)
        throw tooLarge();
    // Tens of megabytes of base64 are decoded off the caller's thread.
    QFuture<QByteArray> decoded =
        QtConcurrent::run(&mime::TransferDecoding::decode, encoded, transferEncoding);
    co_return co_await decoded;
}

MailError BodySection::tooLarge() {
    return MailError(ErrorKind::Server, QStringLiteral("UID FETCH"),
                     QStringLiteral("the part is larger than the size limit"));
}

} // namespace mail::imap
