#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "mail/imap/imap_value.h"

namespace mail::imap {

// The counters of a mailbox: from STATUS for any mailbox, or kept up to date from
// SELECT and the EXISTS, EXPUNGE and VANISHED responses for the selected one.
struct MailboxStatus {
    QString name;
    quint32 messages = 0;
    quint32 unseen = 0;
    quint32 recent = 0;
    quint32 uidNext = 0;
    quint32 uidValidity = 0;
    quint64 highestModSeq = 0;
    QList<QByteArray> flags;
    QList<QByteArray> permanentFlags;
    bool readOnly = false;

    // Reads the attribute list of "* STATUS <name> (MESSAGES 2 UNSEEN 1 ...)".
    void readStatusItems(const ImapValue& items);
};

} // namespace mail::imap
