/*
 * Builds the exception that carries a failed request's text and status, and supplies fixed Korean
 * texts for common failures.
 */
#include "base/app_error.h"

namespace brindle {

// m_utf8 is converted from the member, as the parameter has been moved from by then; this relies
// on m_message being declared first. Keeping the bytes lets what() return a pointer that stays
// valid as long as the error.
AppError::AppError(QString message, std::optional<int> statusCode)
    : m_message(std::move(message))
    , m_statusCode(statusCode)
    , m_utf8(m_message.toUtf8()) {}

QString AppError::timeoutMessage() {
    return QStringLiteral("요청 시간이 초과되었습니다. 잠시 후 다시 시도해주세요.");
}

QString AppError::connectionMessage() {
    return QStringLiteral("서버에 연결하지 못했습니다. 네트워크 상태를 확인해주세요.");
}

QString AppError::defaultMessage() {
    return QStringLiteral("요청을 처리하지 못했습니다. 잠시 후 다시 시도해주세요.");
}

QString AppError::sessionExpiredMessage() {
    return QStringLiteral("로그인이 만료되었습니다. 다시 로그인해주세요.");
}

} // namespace brindle
