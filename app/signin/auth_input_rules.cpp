/*
 * Checks typed sign-up inputs and computes the countdown shown as minutes and seconds. The checks
 * trim their own copy of the text and return only a verdict, so a caller that keeps the input must
 * normalize it itself.
 */
#include "signin/auth_input_rules.h"

#include <algorithm>

#include <QRegularExpression>

namespace brindle {

bool isEmailAddress(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString validateSignUpDomain(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?=.{4,253}$)(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\\.)+[a-z]{2,63}$"));
    const QString domain = text.trimmed().toLower();
    if (domain.isEmpty())
        return QStringLiteral("구매한 도메인을 입력해주세요.");
    if (domain.startsWith(QStringLiteral("www.")))
        return QStringLiteral("www를 제외하고 %1만 입력해주세요.").arg(domain.mid(4));
    if (domain.contains(QStringLiteral("://")) || domain.contains(u'/') || domain.contains(u'@'))
        return QStringLiteral("https://, 경로, 이메일을 제외한 도메인만 입력해주세요.");
    if (!pattern.match(domain).hasMatch())
        return QStringLiteral("구매한 도메인 주소 형식으로 입력해주세요. 예: company.com");
    return {};
}

// The first and last characters must be a letter or digit: "a.b" passes, ".a" does not.
QString mailboxIdProblem(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?=.{1,64}$)[a-z0-9](?:[a-z0-9._-]*[a-z0-9])?$"));
    const QString id = text.trimmed().toLower();
    if (id.isEmpty())
        return QStringLiteral("대표 메일 아이디를 입력해주세요.");
    if (!pattern.match(id).hasMatch())
        return QStringLiteral("영문 소문자, 숫자, 점, 하이픈, 밑줄만 사용할 수 있습니다.");
    return {};
}

// Two digits are a minimum, not a limit: 999 gives "16:39" and 6000 gives "100:00".
QString formatMinutesSeconds(int seconds) {
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int secondsLeftUntil(const QDateTime& target, const QDateTime& now) {
    if (!target.isValid())
        return 0;
    // Integer division truncates toward zero, so 0.5 s past still counts 1.
    const qint64 whole = now.msecsTo(target) / 1000 + 1;
    // Clamping in 64 bits comes before the narrowing, so a far target cannot overflow int. 1500 ms
    // left gives 2, and 1000 ms past gives 0.
    return static_cast<int>(std::clamp<qint64>(whole, 0, 999));
}

} // namespace brindle
