/*
 * Checks the sign-up screen on its own page stack, with the emulator answering its requests. Most
 * flows run in a fixed order: `fillIn` makes a valid form with a fresh address, `verify` fetches
 * and confirms the code for that address, the terms box is ticked, and the submit button starts a
 * stream the test has planned beforehand. Tests about time hold a ManualClock and place it
 * relative to the expiry and resend times that `verify` saved. Others cover the field rules,
 * leaving the page, the legal links and optional screenshots.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "auth_page_fixture.h"
#include "base/app_clock.h"
#include "i18n/translated_text.h"
#include "signin/auth_message_box.h"
#include "signin/auth_page_frame.h"
#include "signin/find_id_screen.h"
#include "signin/password_reset_screen.h"
#include "signin/sign_up_progress_view.h"
#include "signin/sign_up_screen.h"
#include "support/manual_clock.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr char kSendPath[] = "/api/auth/signup-recovery/send";

class SignUpScreenTest : public AuthPageFixture {
protected:
    // The screen gets a link opener that records the URL in `opened`, so a test can look at what
    // was opened without starting a browser.
    SignUpScreenTest() {
        screen = open(new SignUpScreen(nullptr, [this](const QUrl& url) { opened.append(url); }));
    }

    QLineEdit* field(const char* name) { return part<QLineEdit>(name); }
    QPushButton* button(const char* name) { return part<QPushButton>(name); }
    QString text(const char* name) { return part<TranslatedText>(name)->koreanText(); }
    // A hidden box counts as no message, even if it still holds text. `isVisibleTo` asks about the
    // box relative to the screen, so the answer doesn't depend on the screen itself being shown.
    QString message() {
        auto* box = part<AuthMessageBox>("signup-message");
        return box->isVisibleTo(screen) ? box->text() : QString();
    }

    // A form that passes both rules sets, with a recovery address of its own.
    void fillIn() {
        // The parts are kept in members because later steps need them again: `verify` looks the
        // code up by `recovery`, and planned streams are keyed by `localPart` and `domain`.
        localPart = QStringLiteral("contact");
        domain = QStringLiteral("su") + QUuid::createUuid().toString(QUuid::Id128).left(10) +
                 QStringLiteral(".example.com");
        recovery = uniqueAddress(QStringLiteral("recovery"));
        field("signup-company")->setText(QStringLiteral("브린들 상사"));
        field("signup-domain")->setText(domain);
        field("signup-mailbox-id")->setText(localPart);
        // The spaces are part of the password; another test relies on them when it adds one more
        // at the end of the confirmation.
        field("signup-password")->setText(QStringLiteral("pass word 1"));
        field("signup-password-confirm")->setText(QStringLiteral("pass word 1"));
        field("signup-recovery-email")->setText(recovery);
    }

    // Sends the code, reads it from the emulator's outbox and confirms it.
    void verify() {
        button("signup-send-code")->click();
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return part<QWidget>("signup-code-area")->isVisible();
        })) << message().toStdString();
        const Json mailed = emulator.latestRecoveryCode(recovery);
        // Both times are the ones the emulator reported with the code, so tests can move the clock
        // to either side of them without knowing how long a code lasts.
        expiresAt = timeOf(mailed["expiresAt"]);
        resendAvailableAt = timeOf(mailed["resendAvailableAt"]);
        type(field("signup-code"), QString::fromStdString(mailed["code"].get<std::string>()));
        // Return in the code field confirms the code, so the confirm button isn't needed here.
        QTest::keyClick(field("signup-code"), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->isRecoveryVerified(); }))
            << message().toStdString();
    }

    static QDateTime timeOf(const Json& text) {
        return QDateTime::fromString(QString::fromStdString(text.get<std::string>()),
                                     Qt::ISODateWithMs);
    }

    // Manual time only: the countdown's next tick shows the screen at `when`.
    static void tickAt(const QDateTime& when) {
        // Stopping one second short and then advancing by one makes the one-second countdown fire
        // exactly at `when`. For 10:00:05 the clock is set to 10:00:04 and then moved on; setting
        // the time alone would not be a tick.
        AppClock::instance().useManualTime(when.addSecs(-1));
        AppClock::instance().advance(std::chrono::seconds(1));
    }

    SignUpScreen* screen = nullptr;
    QDateTime expiresAt;
    QDateTime resendAvailableAt;
    QList<QUrl> opened;
    QString localPart;
    QString domain;
    QString recovery;
};

} // namespace

TEST_F(SignUpScreenTest, TheDomainIsTypedInLowerCaseAndThePreviewFollowsBothFields) {
    QTest::keyClicks(field("signup-domain"), QStringLiteral("Example.COM"));
    EXPECT_EQ(field("signup-domain")->text(), QStringLiteral("example.com"));
    auto preview = [this] { return part<QLabel>("signup-address-preview")->text(); };
    // With the mailbox id still empty, the preview fills in "mail" as the local part.
    EXPECT_EQ(preview(), QStringLiteral("생성될 주소: mail@example.com"));
    EXPECT_EQ(part<QLabel>("signup-domain-suffix")->text(), QStringLiteral("@example.com"));
    QTest::keyClicks(field("signup-mailbox-id"), QStringLiteral("Sales"));
    EXPECT_EQ(preview(), QStringLiteral("생성될 주소: sales@example.com"));

    QTest::keyClick(field("signup-domain"), Qt::Key_Return);
    EXPECT_TRUE(field("signup-mailbox-id")->hasFocus()) << "Enter moves on";

    // Once touched, the domain is checked as it is typed.
    auto* error = part<TranslatedText>("signup-domain-error");
    EXPECT_FALSE(error->isVisibleTo(screen));
    // The field now holds "example.com/x", and the path makes it invalid. The keys go to the
    // widget named here, even though Enter has moved the focus to the next field.
    QTest::keyClicks(field("signup-domain"), QStringLiteral("/x"));
    EXPECT_TRUE(error->isVisibleTo(screen));
    EXPECT_EQ(error->koreanText(),
              QStringLiteral("https://, 경로, 이메일을 제외한 도메인만 입력해주세요."));
}

TEST_F(SignUpScreenTest, SubmitShowsEveryFieldsRuleAndAsksForTheVerificationFirst) {
    // Called directly, since the button is disabled while the recovery address is unverified. On
    // an empty form one call must show the rules of all six fields, not just the first that fails.
    screen->submit();
    const struct {
        const char* name;
        QString text;
    } rules[] = {
        {"signup-company-error", QStringLiteral("사업자명을 입력해주세요.")},
        {"signup-domain-error", QStringLiteral("구매한 도메인을 입력해주세요.")},
        {"signup-mailbox-id-error", QStringLiteral("대표 메일 아이디를 입력해주세요.")},
        {"signup-password-error", QStringLiteral("비밀번호를 입력해주세요.")},
        {"signup-password-confirm-error", QStringLiteral("비밀번호를 다시 입력해주세요.")},
        {"signup-recovery-email-error", QStringLiteral("보조 이메일을 입력해주세요.")},
    };
    for (const auto& [name, text] : rules) {
        EXPECT_TRUE(part<TranslatedText>(name)->isVisibleTo(screen)) << name;
        EXPECT_EQ(part<TranslatedText>(name)->koreanText(), text) << name;
    }
    fillIn();
    // The two entries differ by one trailing space, which must count as a mismatch, so neither may
    // be trimmed before the comparison.
    field("signup-password-confirm")->setText(QStringLiteral("pass word 1 "));
    screen->submit();
    EXPECT_EQ(part<TranslatedText>("signup-password-confirm-error")->koreanText(),
              QStringLiteral("비밀번호 확인이 일치하지 않습니다."));
    field("signup-password-confirm")->setText(QStringLiteral("pass word 1"));
    screen->submit();
    // Now that the fields pass, the missing verification is what stops the submission. It is
    // reported in the message box, not below a field.
    EXPECT_EQ(message(), QStringLiteral("보조 이메일 인증을 완료해주세요."));
    EXPECT_FALSE(screen->isSubmitting());
    EXPECT_EQ(button("signup-submit")->text(), QStringLiteral("보조 이메일 인증 후 가입"));
}

TEST_F(SignUpScreenTest, TheCodeFieldTakesSixDigitsAndConfirmingNeedsASentCode) {
    // Letters and the hyphen are dropped and the digits cut at six: "12a3-45678" leaves 12345678,
    // then 123456.
    type(field("signup-code"), QStringLiteral("12a3-45678"));
    EXPECT_EQ(field("signup-code")->text(), QStringLiteral("123456"));
    // The three refusals follow the state of the form: no code sent, no address, then an address
    // whose domain has no dot. Each message is there as soon as the call returns, so no wait is
    // needed.
    screen->verifyRecoveryCode();
    EXPECT_EQ(message(), QStringLiteral("먼저 인증번호를 받아주세요."));
    screen->sendRecoveryCode();
    EXPECT_EQ(message(), QStringLiteral("보조 이메일을 입력해주세요."));
    field("signup-recovery-email")->setText(QStringLiteral("kim@company"));
    screen->sendRecoveryCode();
    EXPECT_EQ(message(), QStringLiteral("이메일 주소를 정확히 입력해주세요."));
}

TEST_F(SignUpScreenTest, AVerificationHoldsForItsAddressAndItsCodesTimeOnly) {
    // Created before the code is sent, so that the screen's countdown runs on manual time from its
    // start.
    ManualClock clock;
    fillIn();
    EXPECT_EQ(button("signup-send-code")->text(), QStringLiteral("인증하기"));
    verify();
    EXPECT_EQ(button("signup-verify-code")->text(), QStringLiteral("인증완료"));
    EXPECT_FALSE(button("signup-verify-code")->isEnabled());
    EXPECT_EQ(text("signup-resend-status"), QStringLiteral("보조 이메일 인증 완료"));
    tickAt(resendAvailableAt.addMSecs(-41'500));
    // The expected texts fit a count of whole seconds left plus one. With expiry two minutes after
    // resending opens, 120 + 41.5 gives 161.5 seconds, cut to 161, plus one is 162, or 02:42.
    EXPECT_EQ(text("signup-code-time"), QStringLiteral("남은 시간 02:42"));
    // The button names the next thing missing: first the verification, then the terms, and its
    // normal label once both are done.
    EXPECT_EQ(button("signup-submit")->text(), QStringLiteral("필수 약관 동의 후 가입"));
    part<QCheckBox>("signup-terms")->click();
    EXPECT_EQ(button("signup-submit")->text(), QStringLiteral("무료로 시작하기"));
    EXPECT_TRUE(button("signup-submit")->isEnabled());

    // Another address lapses the verification; typing the verified one again does not
    // bring it back.
    field("signup-recovery-email")->setText(recovery + u'x');
    EXPECT_EQ(button("signup-submit")->text(), QStringLiteral("보조 이메일 인증 후 가입"));
    // A leading space and capitals give the verified address in another spelling. The verification
    // stays lapsed, so the code button also returns to its first label and is no longer marked
    // done.
    field("signup-recovery-email")->setText(QStringLiteral(" ") + recovery.toUpper());
    EXPECT_FALSE(screen->isRecoveryVerified());
    EXPECT_FALSE(button("signup-submit")->isEnabled());
    EXPECT_EQ(button("signup-verify-code")->text(), QStringLiteral("확인"));

    // "재발송" while its wait runs sends nothing.
    EXPECT_EQ(button("signup-send-code")->text(), QStringLiteral("재발송"));
    // The clock still stands where the last tick left it, 41.5 seconds before resending opens: 41
    // whole seconds plus one is 42.
    EXPECT_EQ(text("signup-resend-status"), QStringLiteral("42초 뒤 재발송 가능"));
    button("signup-send-code")->click();
    EXPECT_FALSE(button("signup-send-code")->text() == QStringLiteral("전송 중..."));
    // The one request counted is the one `verify` made; a second would mean that the click got
    // through.
    EXPECT_EQ(bodiesAbout(kSendPath, "recoveryEmail", recovery).size(), 1u);

    tickAt(resendAvailableAt.addMSecs(1000));
    EXPECT_EQ(text("signup-resend-status"), QStringLiteral("재발송 가능"));
}

TEST_F(SignUpScreenTest, TheCodesExpiryTurnsTheVerificationAndTheButtonOff) {
    ManualClock clock;
    fillIn();
    verify();
    part<QCheckBox>("signup-terms")->click();
    ASSERT_TRUE(button("signup-submit")->isEnabled());
    // A started second still counts.
    tickAt(expiresAt.addMSecs(500));
    // Half a second past the expiry, -0.5 is cut to 0 and plus one gives 1, so the verification
    // still holds.
    EXPECT_EQ(text("signup-code-time"), QStringLiteral("남은 시간 00:01"));
    EXPECT_TRUE(button("signup-submit")->isEnabled());
    // At 1.5 seconds past, -1.5 is cut to -1 and plus one gives 0, which ends the verification.
    // The button goes off with it, although the terms are still ticked.
    tickAt(expiresAt.addMSecs(1500));
    EXPECT_EQ(text("signup-code-time"),
              QStringLiteral("인증시간이 만료되었습니다. 인증번호를 다시 받아주세요."));
    EXPECT_FALSE(screen->isRecoveryVerified());
    EXPECT_FALSE(button("signup-submit")->isEnabled());
    EXPECT_EQ(button("signup-submit")->text(), QStringLiteral("보조 이메일 인증 후 가입"));
}

TEST_F(SignUpScreenTest, AFailedSignUpReturnsToTheFormWithTheMessageAndNoSteps) {
    fillIn();
    verify();
    part<QCheckBox>("signup-terms")->click();
    // The plan is keyed by the address the form will submit and has to be in place before the
    // click. The stream breaks off with an error after two lines, and the 50 ms between lines
    // leaves time to see rows appear.
    emulator.planSignUpStream(
        {{"email", (localPart + u'@' + domain).toStdString()},
         {"lineDelayMs", 50},
         {"error", {{"afterLines", 2}, {"message", "도메인을 등록하지 못했습니다."}}}});
    auto* progress = part<SignUpProgressView>("progress");
    // The largest row count is gathered while waiting, because the steps are cleared once the
    // sign-up has failed.
    int mostRows = 0;
    button("signup-submit")->click();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(part<QWidget>("signup-form")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        mostRows = std::max(mostRows, progress->rowCount());
        return !screen->isSubmitting();
    }));
    EXPECT_GE(mostRows, 1) << "the steps showed while they came";
    EXPECT_EQ(message(), QStringLiteral("도메인을 등록하지 못했습니다."));
    EXPECT_TRUE(screen->steps().isEmpty());
    EXPECT_TRUE(part<QWidget>("signup-form")->isVisible());
    // What was typed, the password included, and the ticked terms survive the failure, so the user
    // can try again at once.
    EXPECT_EQ(field("signup-domain")->text(), domain);
    EXPECT_EQ(field("signup-password")->text(), QStringLiteral("pass word 1"));
    EXPECT_TRUE(part<QCheckBox>("signup-terms")->isChecked());
}

TEST_F(SignUpScreenTest, AStreamThatGoesQuietReturnsToTheFormWithTheTypedValues) {
    ManualClock clock;
    fillIn();
    verify();
    part<QCheckBox>("signup-terms")->click();
    const Json step = {{"type", "progress"}, {"step", "account"}, {"title", "대표 계정 생성"}};
    // The stream stops one byte after the first step's JSON, which leaves room for the line end,
    // so that step arrives and "complete" is held back. The 30-second stall outlasts the test's
    // waits, so it is the manual clock that ends the sign-up.
    emulator.planSignUpStream({{"email", (localPart + u'@' + domain).toStdString()},
                               {"lines", {step, {{"type", "complete"}}}},
                               {"stallAfterBytes", step.dump().size() + 1},
                               {"stallMs", 30000}});
    button("signup-submit")->click();
    // This wait runs in real time and must come before the clock moves, so that the silence is
    // measured from a step that has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->steps().size() >= 1; }));
    // The two advances bracket the limit: 119 seconds of silence are tolerated, 121 are not.
    clock.advance(std::chrono::seconds(119));
    EXPECT_TRUE(screen->isSubmitting()) << "quiet, but not for long enough";
    clock.advance(std::chrono::seconds(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isSubmitting(); }));
    EXPECT_EQ(message(),
              QStringLiteral("계정 생성 시간이 초과되었습니다. 잠시 후 로그인해보세요."));
    EXPECT_TRUE(part<QWidget>("signup-form")->isVisible());
    EXPECT_EQ(field("signup-mailbox-id")->text(), localPart);
    EXPECT_EQ(field("signup-password-confirm")->text(), QStringLiteral("pass word 1"));
}

TEST_F(SignUpScreenTest, BackIsRefusedWhileTheSignUpRunsAndClosingThenIsSafe) {
    fillIn();
    verify();
    part<QCheckBox>("signup-terms")->click();
    // One step, then silence.
    const Json step = {{"type", "progress"}, {"step", "account"}, {"title", "대표 계정 생성"}};
    emulator.planSignUpStream({{"email", (localPart + u'@' + domain).toStdString()},
                               {"lines", {step, {{"type", "complete"}}}},
                               {"stallAfterBytes", step.dump().size() + 1},
                               {"stallMs", 30000}});
    button("signup-submit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->steps().size() >= 1; }));
    EXPECT_FALSE(part<QCheckBox>("signup-terms")->isEnabled());
    QTest::keyClick(stack, Qt::Key_Escape);
    // Escape and `maybePop` both ask the page, which refuses while the sign-up runs, so the depth
    // stays at two.
    EXPECT_FALSE(stack->maybePop());
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_EQ(stack->currentRoute()->page(), screen);

    // The QPointer turns null when the screen is destroyed; the plain `screen` pointer must not be
    // used after that.
    QPointer<SignUpScreen> closing = screen;
    // Unlike `maybePop`, `pop` closes the page without asking, which removes the screen while its
    // stream is still open.
    stack->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing; }));
    // Keeps the event loop running a little longer, so that anything still queued from the stream
    // arrives after the screen has gone.
    QTest::qWait(200);
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(SignUpScreenTest, TheLegalButtonsOpenThePublicSitesPagesAndLoginLeavesWithNothing) {
    QTest::mouseClick(part<QWidget>("signup-terms-link"), Qt::LeftButton);
    QTest::mouseClick(part<QWidget>("signup-privacy-link"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    // The comparison leaves out the host, so the test doesn't depend on which site address is
    // configured.
    EXPECT_EQ(opened[0].path(), QStringLiteral("/terms"));
    EXPECT_EQ(opened[1].path(), QStringLiteral("/privacy"));

    // Starts with a valid value, so an invalid one at the end proves that `popped` was emitted and
    // carried no result. Without the signal it would stay "unset" and fail.
    QVariant result = QStringLiteral("unset");
    QObject::connect(stack->currentRoute(), &PageRoute::popped,
                     [&](const QVariant& ended) { result = ended; });
    QTest::mouseClick(part<QWidget>("signup-login-link"), Qt::LeftButton);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_FALSE(result.isValid());
}

// Pictures to look at, when asked for: each page at three widths in two languages.
TEST_F(SignUpScreenTest, PicturesOfThePagesWhenAsked) {
    const QString folder = qEnvironmentVariable("BRINDLE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BRINDLE_SCREENSHOT_DIR is not set";
    fillIn();
    verify();
    // Filled by hand with one finished and one unfinished step, so the progress page can be
    // pictured without running a sign-up.
    auto* progress = new SignUpProgressView;
    progress->setSteps({{"account", "대표 계정 생성", "관리자 계정을 만들었습니다.", true},
                        {"domain", "도메인 등록", {}, false}});
    AuthPageFrame* progressPage =
        new AuthPageFrame(QStringLiteral("회원가입"),
                          QStringLiteral("도메인과 대표 메일을 먼저 만들고, 그 대표 메일 주소로 "
                                         "바로 로그인하는 가입 흐름입니다."),
                          progress);
    stack->push(progressPage);
    auto* findId = open(new FindIdScreen);
    findId->findChild<QLineEdit*>(QStringLiteral("find-id-email"))
        ->setText(QStringLiteral("kim@company"));
    findId->submit();
    auto* reset = open(new PasswordResetScreen(QStringLiteral("kim@company.co.kr")));
    const QList<std::pair<QString, QWidget*>> pages = {
        {QStringLiteral("sign-up"), screen},
        {QStringLiteral("sign-up-progress"), progressPage},
        {QStringLiteral("find-id"), findId},
        {QStringLiteral("password-reset"), reset}};
    // The same pages serve both languages; changing the locale on the root is what retranslates
    // them.
    for (const char* language : {"ko", "en"}) {
        root.setLocale(QLocale(QString::fromLatin1(language)));
        for (const auto& [name, page] : pages) {
            for (const int width : {600, 900, 1400}) {
                page->resize(width, 900);
                // The pages share one stack, so each is shown and raised, and pending events are
                // handled, before the picture is taken. Names come out like "sign-up-ko-600.png".
                page->show();
                page->raise();
                QCoreApplication::processEvents();
                page->grab().save(QStringLiteral("%1/%2-%3-%4.png")
                                      .arg(folder, name, QString::fromLatin1(language))
                                      .arg(width));
            }
        }
        // The whole sign-up form, past the fold of the page.
        auto* form = screen->findChild<QWidget*>(QStringLiteral("signup-form"));
        form->grab().save(
            QStringLiteral("%1/sign-up-form-%2.png").arg(folder, QString::fromLatin1(language)));
    }
}
