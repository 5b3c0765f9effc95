/*
 * Drives the find-id page through its widgets and checks both what it displays and what reaches
 * the request endpoint. The sending tests enter an address, press the button or Return, and wait
 * for isSubmitting() to drop before they read the message boxes and the button. Answers come from
 * the emulator, either its normal one or a fault registered for the test's own address, while a
 * ManualClock steps the countdown without real waiting. The last two tests concern the page's
 * place in the stack: giving way to the password reset page, and closing with a request still
 * running.
 */
#include <QLineEdit>
#include <QPushButton>

#include "auth_page_fixture.h"
#include "i18n/translated_text.h"
#include "signin/auth_message_box.h"
#include "signin/find_id_screen.h"
#include "signin/password_reset_screen.h"
#include "support/manual_clock.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr char kPath[] = "/api/auth/find-id/request";

class FindIdScreenTest : public AuthPageFixture {
protected:
    FindIdScreenTest() { screen = open(new FindIdScreen); }

    QPushButton* button() { return part<QPushButton>("find-id-send"); }
    QLineEdit* field() { return part<QLineEdit>("find-id-email"); }
    // qWaitFor runs the event loop until the flag drops or its default timeout passes, so callers
    // assert the result before reading any outcome.
    bool finished() {
        return QTest::qWaitFor([this] { return !screen->isSubmitting(); });
    }
    // A hidden box reads as an empty string, so one comparison covers visibility and text.
    // isVisibleTo(screen) doesn't depend on whether the window around the screen is shown.
    QString shown(const char* box) {
        auto* message = part<AuthMessageBox>(box);
        return message->isVisibleTo(screen) ? message->text() : QString();
    }

    FindIdScreen* screen = nullptr;
};

} // namespace

TEST_F(FindIdScreenTest, AnAddressThatIsNotOneShowsTheRuleAndSendsNothing) {
    // Nothing at all, a text without @, and a domain without a dot.
    for (const char* input : {"", "kim", "kim@company"}) {
        field()->setText(QString::fromUtf8(input));
        QTest::keyClick(field(), Qt::Key_Return);
        EXPECT_FALSE(screen->isSubmitting()) << input;
        auto* error = part<TranslatedText>("find-id-email-error");
        EXPECT_TRUE(error->isVisibleTo(screen)) << input;
        EXPECT_EQ(error->koreanText(), QStringLiteral("보조 이메일을 정확히 입력해주세요."));
    }
}

TEST_F(FindIdScreenTest, ASuccessCountsFiveSecondsDownThenOffersToSendAgain) {
    const MailAccount mailbox = createMailAccount("find-id");
    const QString recovery = uniqueAddress(QStringLiteral("re"));
    // One account is tied to this recovery address, which is where the count of 1 in the success
    // message comes from.
    emulator.setAccountRecovery(mailbox.address, recovery, QStringLiteral("브린들 상사"));
    // In place before the press, since the success starts the countdown and the loop below expects
    // it to stand at 5 until advance() is called.
    ManualClock clock;

    EXPECT_EQ(button()->text(), QStringLiteral("아이디 이메일로 받기"));
    field()->setText(QStringLiteral("  ") + recovery.toUpper() + QStringLiteral(" "));
    button()->click();
    ASSERT_TRUE(finished());
    EXPECT_EQ(shown("find-id-success"),
              QStringLiteral("re***@example.com 주소로 1개 계정의 아이디 안내 메일을 보냈습니다."));
    EXPECT_EQ(shown("find-id-error"), QString());
    ASSERT_EQ(bodiesAbout(kPath, "recoveryEmail", recovery).size(), 1u);
    EXPECT_EQ(bodiesAbout(kPath, "recoveryEmail", recovery)[0]["recoveryEmail"],
              recovery.toStdString())
        << "sent trimmed and in lower case";

    // The label is read before each step: at left = 5 it shows 5, and after the fifth advance the
    // count is 0 and the resend text takes over.
    for (int left = 5; left >= 1; --left) {
        EXPECT_EQ(button()->text(), QString::number(left) + QStringLiteral("초 뒤 재전송"));
        EXPECT_FALSE(button()->isEnabled()) << left;
        clock.advance(std::chrono::seconds(1));
    }
    EXPECT_EQ(button()->text(), QStringLiteral("재전송"));
    EXPECT_TRUE(button()->isEnabled());
}

TEST_F(FindIdScreenTest, ARefusalWithAWaitCountsItDownAndEnterSendsNothingMeanwhile) {
    const QString recovery = uniqueAddress(QStringLiteral("wait"));
    // The retryAfterSeconds of 30 is what starts the countdown. The 400 in the next test has no
    // such field and leaves the button on.
    emulator.addFault(
        {{"path", kPath},
         {"email", recovery.toStdString()},
         {"status", 429},
         {"body", {{"message", "잠시 후 다시 시도해주세요."}, {"retryAfterSeconds", 30}}}});
    ManualClock clock;
    field()->setText(recovery);
    QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_TRUE(finished());
    EXPECT_EQ(shown("find-id-error"), QStringLiteral("잠시 후 다시 시도해주세요."));
    EXPECT_EQ(button()->text(), QStringLiteral("30초 뒤 재전송"));

    // 30 - 10 leaves 20, so Return must be ignored just as the button is off; the body count stays
    // at the one request that was refused.
    clock.advance(std::chrono::seconds(10));
    EXPECT_EQ(button()->text(), QStringLiteral("20초 뒤 재전송"));
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_FALSE(screen->isSubmitting());
    EXPECT_EQ(bodiesAbout(kPath, "recoveryEmail", recovery).size(), 1u);

    clock.advance(std::chrono::seconds(20));
    EXPECT_EQ(screen->resendSecondsLeft(), 0);
    EXPECT_EQ(button()->text(), QStringLiteral("아이디 이메일로 받기")) << "nothing was sent yet";
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(shown("find-id-error"), QStringLiteral("잠시 후 다시 시도해주세요."))
        << "the outcome stays until the next press";
}

TEST_F(FindIdScreenTest, ARefusalWithoutAWaitLeavesTheButtonOn) {
    const QString recovery = uniqueAddress(QStringLiteral("refused"));
    emulator.addFault({{"path", kPath},
                       {"email", recovery.toStdString()},
                       {"status", 400},
                       {"body", {{"message", "보조 이메일 형식이 올바르지 않습니다."}}}});
    field()->setText(recovery);
    button()->click();
    ASSERT_TRUE(finished());
    EXPECT_EQ(shown("find-id-error"), QStringLiteral("보조 이메일 형식이 올바르지 않습니다."));
    EXPECT_TRUE(button()->isEnabled());
}

TEST_F(FindIdScreenTest, ThePasswordResetLinkTakesThisPagesPlaceAndStartsEmpty) {
    field()->setText(QStringLiteral("kim@company.co.kr"));
    QTest::mouseClick(part<QWidget>("find-id-password-reset-link"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Still 2, because the reset page replaces this one; pushing it on top would give 3.
    EXPECT_EQ(stack->depth(), 2);
    ASSERT_TRUE(qobject_cast<PasswordResetScreen*>(stack->currentRoute()->page()));
    EXPECT_EQ(part<QLineEdit>("reset-email")->text(), QString());
}

TEST_F(FindIdScreenTest, ClosingWhileARequestRunsDropsItsReply) {
    const QString recovery = uniqueAddress(QStringLiteral("slow"));
    // 1500 ms leaves time to close the page while the request runs, and the 1700 ms wait at the
    // end outlasts it.
    emulator.addFault({{"path", kPath}, {"email", recovery.toStdString()}, {"delayMs", 1500}});
    field()->setText(recovery);
    button()->click();
    ASSERT_TRUE(screen->isSubmitting());
    // Becomes null when the page is destroyed, so the wait below ends on the real deletion and not
    // on the pop. The raw screen pointer must not be used after that.
    QPointer<FindIdScreen> closing = screen;
    stack->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing; }));
    // Long enough for the delayed reply, had the request lived on.
    QTest::qWait(1700);
    EXPECT_EQ(stack->depth(), 1);
}
