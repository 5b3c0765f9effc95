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

// Whether the text form of a mail library error says that the credentials were refused.
bool isMailCredentialFailure(const QString& errorText);

} // namespace brindle
