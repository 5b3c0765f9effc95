/*
 * Turns a user name and password into the single base64 token of SASL PLAIN, refusing NUL first
 * because it separates the fields.
 */
#include "mail/net/sasl_plain.h"

#include "mail/net/mail_error.h"

namespace mail {

SaslPlain::Credentials SaslPlain::credentials(const QString& user, const QString& password,
                                              const QString& command) {
    Credentials result{user.toUtf8(), password.toUtf8()};
    if (result.user.contains('\0') || result.password.contains('\0'))
        throw MailError(ErrorKind::InvalidInput, command,
                        QStringLiteral("the user name or password holds a NUL character"));
    return result;
}

QByteArray SaslPlain::response(const Credentials& credentials) {
    // User "a" and password "b" give the bytes 00 61 00 62, sent as "AGEAYg==".
    return (QByteArray(1, '\0') + credentials.user + QByteArray(1, '\0') + credentials.password)
        .toBase64();
}

} // namespace mail
