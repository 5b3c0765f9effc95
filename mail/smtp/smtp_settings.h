#pragma once

#include <chrono>

#include <QString>

#include "mail/net/mail_socket.h"

namespace mail::smtp {

// Where the submission server is (plain, then STARTTLS), the name to greet with, and
// how long to wait.
struct SmtpSettings {
    ServerAddress server;
    QString clientDomain;
    std::chrono::milliseconds connectTimeout{20'000};
    std::chrono::milliseconds commandTimeout{60'000};
};

} // namespace mail::smtp
