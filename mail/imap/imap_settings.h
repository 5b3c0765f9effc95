#pragma once

#include <chrono>

#include "mail/net/mail_socket.h"

namespace mail::imap {

// Where the IMAP server is (TLS from the first byte) and how long to wait for it.
struct ImapSettings {
    ServerAddress server;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds commandTimeout{20'000};
};

} // namespace mail::imap
