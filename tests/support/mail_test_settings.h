#pragma once

#include <QSslConfiguration>

#include "mail/imap/imap_settings.h"
#include "mail/smtp/smtp_settings.h"

namespace brindle::test {

// TLS that trusts only the harness CA, so a passing handshake proves real verification.
QSslConfiguration harnessTls();
mail::ServerAddress loopback(quint16 port);
// The harness Dovecot, with short time-outs that still leave room on a busy machine.
mail::imap::ImapSettings dovecotImap();
mail::smtp::SmtpSettings harnessSmtp();
// A client for a scripted server on 127.0.0.1.
mail::imap::ImapSettings fakeImap(quint16 port);
mail::smtp::SmtpSettings fakeSmtp(quint16 port);

} // namespace brindle::test
