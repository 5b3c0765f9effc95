#pragma once

#include <exception>
#include <optional>

#include <QByteArray>
#include <QString>

namespace brindle {

// The failure of a web API request: the Korean text to show, and the HTTP status when
// a reply arrived (none for a time-out or a failed connection). Raised, never returned.
class AppError : public std::exception {
public:
    explicit AppError(QString message, std::optional<int> statusCode = std::nullopt);

    const QString& message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    static QString timeoutMessage();
    static QString connectionMessage();
    static QString defaultMessage();
    static QString sessionExpiredMessage();

private:
    QString m_message;
    std::optional<int> m_statusCode;
    QByteArray m_utf8;
};

} // namespace brindle
