#include "mailbox/session/mail_gateway_error.h"

#include "mail/net/mail_error.h"

namespace brindle {

MailGatewayError::MailGatewayError(MailGatewayFailureKind kind, QString message)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_utf8(m_message.toUtf8()) {}

QString MailGatewayError::connectMessage(MailGatewayFailureKind kind) {
    switch (kind) {
    case MailGatewayFailureKind::timeout:
        return QStringLiteral(
            "메일 서버 응답이 없습니다. 네트워크 상태를 확인하고 다시 시도해주세요.");
    case MailGatewayFailureKind::tls:
        return QStringLiteral(
            "메일 서버의 보안 인증서를 확인하지 못했습니다. 잠시 후 다시 시도해주세요.");
    case MailGatewayFailureKind::network:
        return QStringLiteral("메일 서버에 연결할 수 없습니다. 네트워크 상태를 확인하거나 잠시 "
                              "후 다시 시도해주세요.");
    case MailGatewayFailureKind::authentication:
        return QStringLiteral("이메일 또는 비밀번호가 올바르지 않습니다.");
    case MailGatewayFailureKind::server:
        break;
    }
    return QStringLiteral("메일 서버에 로그인하지 못했습니다. 잠시 후 다시 시도해주세요.");
}

MailGatewayError MailGatewayError::fromConnectFailure(const mail::MailError& error) {
    MailGatewayFailureKind kind = MailGatewayFailureKind::server;
    switch (error.kind()) {
    case mail::ErrorKind::Timeout:
        kind = MailGatewayFailureKind::timeout;
        break;
    case mail::ErrorKind::Tls:
        kind = MailGatewayFailureKind::tls;
        break;
    case mail::ErrorKind::Network:
        kind = MailGatewayFailureKind::network;
        break;
    default:
        // Told apart by what the server said: the library's own wording ("LOGIN failed")
        // would make every refused LOGIN look like a wrong password.
        kind = isMailCredentialFailure(QString::fromLatin1(error.responseCode()) + u' ' +
                                       error.serverText())
                   ? MailGatewayFailureKind::authentication
                   : MailGatewayFailureKind::server;
        break;
    }
    return MailGatewayError(kind, connectMessage(kind));
}

MailPartialDeleteError::MailPartialDeleteError(int done, int total)
    : MailGatewayError(MailGatewayFailureKind::server,
                       QStringLiteral("메일 %1개 중 %2개만 삭제했습니다.").arg(total).arg(done))
    , m_done(done)
    , m_total(total) {}

bool isMailCredentialFailure(const QString& errorText) {
    const QString text = errorText.toLower();
    for (const char* marker : {"authenticationfailed", "authentication failed",
                               "invalid credentials", "login failed", "auth failed"}) {
        if (text.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

} // namespace brindle
