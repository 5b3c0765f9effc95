#pragma once

#include <exception>
#include <string>

#include <QByteArray>
#include <QString>

namespace mail {

// What went wrong, so that callers can tell a slow network from a refused password.
enum class ErrorKind {
    Timeout,        // no answer within the time allowed
    Tls,            // handshake or certificate check failed
    Network,        // refused, unreachable or dropped connection
    Authentication, // the server refused the credentials
    Server,         // the server refused a command or the connection (NO, BAD, BYE, 5xx)
    Protocol,       // the server sent something that breaks the protocol
    InvalidInput,   // the caller passed text that cannot go into a command safely
};

const char* errorKindName(ErrorKind kind);

// The one failure type of the mail layer. It carries the command name, never the
// command line, so no credential can end up in a message or a log.
class MailError : public std::exception {
public:
    MailError(ErrorKind kind, QString command, QString serverText, QByteArray responseCode = {});

    ErrorKind kind() const { return m_kind; }
    // The protocol command that failed ("LOGIN", "RCPT TO", "connect"), or empty.
    const QString& command() const { return m_command; }
    // The server's own text, or a description of the local failure.
    const QString& serverText() const { return m_serverText; }
    // The IMAP response code (AUTHENTICATIONFAILED, TRYCREATE) or SMTP reply code.
    const QByteArray& responseCode() const { return m_responseCode; }
    QString message() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    ErrorKind m_kind;
    QString m_command;
    QString m_serverText;
    QByteArray m_responseCode;
    std::string m_what;
};

} // namespace mail
