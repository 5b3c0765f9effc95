/*
 * Composes one readable line from an error's kind, command, response code and server text, and
 * stores it when the error is built.
 */
#include "mail/net/mail_error.h"

namespace mail {

const char* errorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::Timeout:
        return "timeout";
    case ErrorKind::Tls:
        return "tls";
    case ErrorKind::Network:
        return "network";
    case ErrorKind::Authentication:
        return "authentication";
    case ErrorKind::Server:
        return "server";
    case ErrorKind::Protocol:
        return "protocol";
    case ErrorKind::InvalidInput:
        return "invalid input";
    }
    // Reached only by a value that no case above names.
    return "unknown";
}

// message() runs in the initialiser list and reads the other members, so m_what must stay declared
// after them.
MailError::MailError(ErrorKind kind, QString command, QString serverText, QByteArray responseCode)
    : m_kind(kind)
    , m_command(std::move(command))
    , m_serverText(std::move(serverText))
    , m_responseCode(std::move(responseCode))
    , m_what(message().toStdString()) {}

QString MailError::message() const {
    // With all fields set this reads like "LOGIN failed (authentication) [CODE]: text"; empty ones
    // are left out with their punctuation.
    QString text = m_command.isEmpty() ? QStringLiteral("mail") : m_command;
    text += QStringLiteral(" failed (%1)").arg(QLatin1String(errorKindName(m_kind)));
    if (!m_responseCode.isEmpty())
        text += QStringLiteral(" [%1]").arg(QString::fromLatin1(m_responseCode));
    if (!m_serverText.isEmpty())
        text += QStringLiteral(": ") + m_serverText;
    return text;
}

} // namespace mail
