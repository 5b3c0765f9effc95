#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace mail::imap {
class ImapClient;
}

namespace emulator {

// Where one message went, and its flags before it left.
struct MovedMessage {
    quint32 sourceUid = 0;
    quint32 targetUid = 0; // 0 when the server's copy could not be told apart
    QList<QByteArray> flags;
};

// The mail-server side of the service's move jobs. A move remembers where each message
// went, so that its undo brings back the same messages with the flags they had.
class MessageMover {
public:
    // Moves those of the messages that still exist.
    static QCoro::Task<QList<MovedMessage>> move(mail::imap::ImapClient& client, QString source,
                                                 QList<quint32> uids, QString target);
    // Moves the messages of an earlier move from `from` to `to`, and gives each its flags
    // from before that move. Gives where each went.
    static QCoro::Task<QList<MovedMessage>> moveBack(mail::imap::ImapClient& client, QString from,
                                                     QList<MovedMessage> moved, QString to);
    // Deletes the messages that still exist for good; gives how many there were.
    static QCoro::Task<int> deleteForever(mail::imap::ImapClient& client, QString mailbox,
                                          QList<quint32> uids);
    // The messages of the mailbox sent by the senders of the given ones, those included.
    static QCoro::Task<QList<quint32>> fromSameSenders(mail::imap::ImapClient& client,
                                                       QString mailbox, QList<quint32> uids);
};

} // namespace emulator
