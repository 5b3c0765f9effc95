#pragma once

#include <chrono>

#include <QByteArray>
#include <qcoro/qcorotask.h>

#include "mail/net/mail_error.h"

namespace mail::imap {

class ImapClient;

// One part of a message fetched by itself (BODY.PEEK, so \Seen stays as it was) and
// decoded from its transfer encoding on a worker thread: a part of a message too large
// to fetch whole. The mailbox must be selected.
class BodySection {
public:
    // At most `sizeLimit` bytes as the server sends them: a larger part fails with
    // tooLarge(), a server that sends far more with a Protocol error.
    static QCoro::Task<QByteArray> fetch(ImapClient& client, quint32 uid, QByteArray section,
                                         QByteArray transferEncoding, quint64 sizeLimit,
                                         std::chrono::milliseconds timeout);
    static MailError tooLarge();
};

} // namespace mail::imap
