#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

#include "base/app_enums.h"

namespace mail {
class MailError;
}

namespace brindle {

// A mail server failure as the user sees it: its kind and one Korean message.
class MailGatewayError : public std::exception {
public:
    MailGatewayError(MailGatewayFailureKind kind, QString message);

    // The message that the connect step shows for each kind.
    static QString connectMessage(MailGatewayFailureKind kind);
    // Classifies a failed connect or login of the mail library.
    static MailGatewayError fromConnectFailure(const mail::MailError& error);

    MailGatewayFailureKind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    MailGatewayFailureKind m_kind;
    QString m_message;
    QByteArray m_utf8;
};

// A delete of messages from several mailboxes that failed after some were done: the
// list no longer matches the server.
class MailPartialDeleteError : public MailGatewayError {
public:
    MailPartialDeleteError(int done, int total);

    // The messages deleted or moved to the trash, of all that were asked for.
    int done() const { return m_done; }
    int total() const { return m_total; }

private:
    int m_done;
    int m_total;
};

// Whether the text form of a mail library error says that the credentials were refused.
bool isMailCredentialFailure(const QString& errorText);

} // namespace brindle
