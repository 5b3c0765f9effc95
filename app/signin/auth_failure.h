#pragma once

#include <exception>

#include <QString>

namespace brindle {

// What a form page shows for a failed request: a refusal's own message (with the wait
// it asks for), else the page's text for a time-out or for anything else.
struct AuthFailure {
    QString message;
    qint64 retryAfterSeconds = 0;
};

AuthFailure describeAuthFailure(const std::exception_ptr& error, const QString& timeoutText,
                                const QString& otherText);

} // namespace brindle
