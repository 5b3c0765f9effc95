#pragma once

#include <QByteArray>
#include <QString>

namespace mail {

// SASL PLAIN (RFC 4616), as IMAP's AUTHENTICATE and SMTP's AUTH send it.
class SaslPlain {
public:
    struct Credentials {
        QByteArray user;
        QByteArray password;
    };

    // The credentials in UTF-8. NUL separates PLAIN's fields and cannot travel in an IMAP
    // string, so a name or password that holds one is refused before anything is sent.
    static Credentials credentials(const QString& user, const QString& password,
                                   const QString& command);
    // The base64 response: no authorisation identity, then the user and the password.
    static QByteArray response(const Credentials& credentials);
};

} // namespace mail
