/*
 * Pins the sign-up input checks and the countdown helpers with tables of inputs and expected
 * results. The two validators return the message to show, and an empty string when the input is
 * fine, so each row also fixes which problem is reported.
 */
#include <gtest/gtest.h>

#include "signin/auth_input_rules.h"

using namespace brindle;

TEST(AuthInputRules, TheDomainRuleTakesTheFirstProblemOfTheTrimmedLowerCaseText) {
    // The last label needs at least two letters: "a.co" passes, "a.c" and "ab.c" do not, and the
    // digit in "company.c0m" is refused too.
    const QString format =
        QStringLiteral("구매한 도메인 주소 형식으로 입력해주세요. 예: company.com");
    const QString notBare =
        QStringLiteral("https://, 경로, 이메일을 제외한 도메인만 입력해주세요.");
    const struct {
        const char* input;
        QString problem;
    } cases[] = {
        {"", QStringLiteral("구매한 도메인을 입력해주세요.")},
        {"   ", QStringLiteral("구매한 도메인을 입력해주세요.")},
        {" Example.COM ", {}},
        {"a.co", {}},
        {"mail.company.co.kr", {}},
        {"a.c", format},
        {"ab.c", format},
        {"-ab.com", format},
        {"ab-.com", format},
        {"company.c0m", format},
        {"WWW.Company.com", QStringLiteral("www를 제외하고 company.com만 입력해주세요.")},
        {"https://company.com", notBare},
        {"company.com/path", notBare},
        {"me@company.com", notBare},
    };
    for (const auto& [input, problem] : cases)
        EXPECT_EQ(validateSignUpDomain(QString::fromUtf8(input)), problem) << input;
}

TEST(AuthInputRules, TheMailboxIdRule) {
    // One message covers wrong characters, wrong ends and excess length: 64 characters pass and 65
    // do not. Dots and hyphens are refused at an end, as in "-a" and "a.", but may stand inside,
    // even doubled.
    const QString letters =
        QStringLiteral("영문 소문자, 숫자, 점, 하이픈, 밑줄만 사용할 수 있습니다.");
    const struct {
        QString input;
        QString problem;
    } cases[] = {
        {QStringLiteral("a"), {}},
        {QStringLiteral("a..b"), {}},
        {QStringLiteral(" Contact "), {}},
        {QStringLiteral("kim_lee-2.x"), {}},
        {QString(64, u'a'), {}},
        {QString(65, u'a'), letters},
        {QStringLiteral("-a"), letters},
        {QStringLiteral("a."), letters},
        {QStringLiteral("김"), letters},
        {QStringLiteral("a b"), letters},
        {QStringLiteral(""), QStringLiteral("대표 메일 아이디를 입력해주세요.")},
    };
    for (const auto& [input, problem] : cases)
        EXPECT_EQ(mailboxIdProblem(input), problem) << input.toStdString();
}

TEST(AuthInputRules, EmailAddressesAreTestedTrimmed) {
    EXPECT_TRUE(isEmailAddress(QStringLiteral("  kim@company.co.kr ")));
    for (const char* bad : {"", "kim", "kim@company", "kim@@company.com", "kim lee@company.com"})
        EXPECT_FALSE(isEmailAddress(QString::fromUtf8(bad))) << bad;
}

TEST(AuthInputRules, CountdownsReadAsMinutesAndSecondsAndCountAStartedSecond) {
    EXPECT_EQ(formatMinutesSeconds(75), QStringLiteral("01:15"));
    EXPECT_EQ(formatMinutesSeconds(999), QStringLiteral("16:39"));
    EXPECT_EQ(formatMinutesSeconds(0), QStringLiteral("00:00"));

    // One fixed time serves both as base and as "now", so the offsets are exact however slowly the
    // test runs.
    const QDateTime now = QDateTime::currentDateTime();
    // The results fit whole seconds cut towards zero, plus one: 59500 ms gives 59 + 1 = 60, and
    // -500 ms still gives 0 + 1 = 1. The 5000 seconds of the last row are capped at 999, which
    // reads as 16:39.
    const struct {
        qint64 offsetMs;
        int seconds;
    } cases[] = {{-1500, 0}, {-500, 1}, {0, 1}, {1000, 2}, {59500, 60}, {5'000'000, 999}};
    for (const auto& [offsetMs, seconds] : cases)
        EXPECT_EQ(secondsLeftUntil(now.addMSecs(offsetMs), now), seconds) << offsetMs;
    EXPECT_EQ(secondsLeftUntil(QDateTime(), now), 0) << "no time set";
}
