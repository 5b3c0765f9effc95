#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mail::smtp {

// The SMTP envelope of one message: who sends it and who gets it (Bcc included).
struct SmtpEnvelope {
    QString sender;
    QStringList recipients;
    // On: one refused recipient cancels the message for everyone (RSET) and throws.
    // Off: the message goes to the accepted ones and the refusals are reported.
    bool requireAllRecipients = true;
};

struct RecipientRefusal {
    QString address;
    int code = 0;
    QString text;
};

struct SmtpSendResult {
    QStringList accepted;
    QList<RecipientRefusal> refused;
};

} // namespace mail::smtp
