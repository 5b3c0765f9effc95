#pragma once

#include <QChar>
#include <QString>

namespace brindle {

// One server of a mail account: how to reach it and how to log in.
struct MailServerSettings {
    enum class Protocol { imap, smtp };
    // Implicit TLS from the first byte, or a plain connection upgraded with STARTTLS.
    enum class Security { tls, startTls };

    Protocol protocol = Protocol::imap;
    QString host;
    quint16 port = 0;
    Security security = Security::tls;
    QString userName;
    QString password;
    QChar pathSeparator = u'/';
};

} // namespace brindle
