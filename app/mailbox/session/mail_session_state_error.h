#pragma once

#include <stdexcept>

#include <QString>

namespace brindle {

// An operation asked for the mail session while it has no connected client.
class MailSessionStateError : public std::runtime_error {
public:
    MailSessionStateError()
        : std::runtime_error(message().toStdString()) {}

    static QString message() { return QStringLiteral("메일 서버에 연결되어 있지 않습니다."); }
};

} // namespace brindle
