/*
 * Follows the password reset page from the address it starts with to the answer it shows. A test
 * passes the address to openWith(), fills in the company name, presses send and waits for
 * isSubmitting() to drop; a success then appears in the snack bar and a refusal in the red box.
 * The emulator answers the requests, and faults bound to the test's address add a delay where the
 * state during the wait matters. The first test takes another way in and reaches the page from a
 * real login screen.
 */
#include <QLineEdit>
#include <QPushButton>

#include "auth_page_fixture.h"
#include "core/app_controller.h"
#include "i18n/translated_text.h"
#include "signin/auth_message_box.h"
#include "signin/login_screen.h"
#include "signin/password_reset_screen.h"
#include "ui/snack_bar.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr char kPath[] = "/api/auth/password-reset/request";

class PasswordResetScreenTest : public AuthPageFixture {
protected:
    // The starting address is a constructor argument, so the page is made by the test and not by
    // the fixture. Until this has run, screen is null and neither finished() nor redBox() may be
    // called.
    void openWith(const QString& initialEmail) {
        screen = open(new PasswordResetScreen(initialEmail));
    }
    bool finished() {
        return QTest::qWaitFor([this] { return !screen->isSubmitting(); });
    }
    QString redBox() {
        auto* box = part<AuthMessageBox>("reset-message");
        return box->isVisibleTo(screen) ? box->text() : QString();
    }

    PasswordResetScreen* screen = nullptr;
};

} // namespace

TEST_F(PasswordResetScreenTest, TheLoginScreensAddressStartsTheFieldWithoutItsBlanks) {
    // The login screen works with a controller, so one is provided on root before the push. The
    // tests that open the reset page directly do without.
    AppController controller;
    controller.provideTo(&root);
    auto* login = new LoginScreen;
    stack->push(login);
    login->findChild<QLineEdit*>(QStringLiteral("login-email"))
        ->setText(QStringLiteral("  kim@company.co.kr "));
    login->openPasswordReset();
    ASSERT_TRUE(qobject_cast<PasswordResetScreen*>(stack->currentRoute()->page()));
    EXPECT_EQ(part<QLineEdit>("reset-email")->text(), QStringLiteral("kim@company.co.kr"));
    QTest::mouseClick(part<QWidget>("reset-login-link"), Qt::LeftButton);
    // Compared by pointer: the link must go back to the login page already on the stack, not to a
    // new one.
    EXPECT_EQ(stack->currentRoute()->page(), login) << "the link returns to the sign-in screen";
}

TEST_F(PasswordResetScreenTest, TheRulesShowUnderTheFieldsAndSendNothing) {
    openWith({});
    // Three blanks are no company name. The address is empty too, so a single press has to bring
    // up both errors.
    part<QLineEdit>("reset-company")->setText(QStringLiteral("   "));
    part<QPushButton>("reset-send")->click();
    EXPECT_FALSE(screen->isSubmitting());
    for (const auto& [name, text] :
         {std::pair{"reset-email-error", QStringLiteral("로그인 이메일을 정확히 입력해주세요.")},
          std::pair{"reset-company-error", QStringLiteral("사업자명을 입력해주세요.")}}) {
        auto* error = part<TranslatedText>(name);
        EXPECT_TRUE(error->isVisibleTo(screen)) << name;
        EXPECT_EQ(error->koreanText(), text);
    }
}

TEST_F(PasswordResetScreenTest, TheAddressGoesTrimmedInLowerCaseAndTheCompanyNameAsTyped) {
    const MailAccount mailbox = createMailAccount("reset");
    emulator.setAccountRecovery(mailbox.address, uniqueAddress(QStringLiteral("re")),
                                QStringLiteral("Brindle Co"));
    openWith(QStringLiteral(" ") + mailbox.address.toUpper() + QStringLiteral("  "));
    // Two blanks in front and one behind: the request carries "Brindle Co" with its capitals kept,
    // while the address is also put into lower case. The field itself still holds the blanks
    // afterwards.
    type(part<QLineEdit>("reset-company"), QStringLiteral("  Brindle Co "));
    QTest::keyClick(part<QLineEdit>("reset-company"), Qt::Key_Return);
    // Asserted before the wait, because finished() returns at once when nothing is being sent and
    // the checks below would then read a page without an answer.
    ASSERT_TRUE(screen->isSubmitting());
    EXPECT_FALSE(part<QPushButton>("reset-send")->isEnabled());
    ASSERT_TRUE(finished());

    const auto sent = bodiesAbout(kPath, "email", mailbox.address);
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so an additional field in the request fails the test too.
    EXPECT_EQ(sent[0],
              Json({{"email", mailbox.address.toStdString()}, {"companyName", "Brindle Co"}}));
    EXPECT_EQ(SnackBar::of(screen)->text(),
              QStringLiteral("재설정 링크를 보냈습니다. 5분 안에 보조 이메일을 확인해주세요."));
    EXPECT_EQ(redBox(), QString());
    EXPECT_EQ(part<QLineEdit>("reset-company")->text(), QStringLiteral("  Brindle Co "))
        << "the inputs stay as they are";
}

TEST_F(PasswordResetScreenTest, ARefusalShowsInTheRedBoxUntilTheNextPress) {
    // No recovery data is set for this account, and the refusal is the emulator's own answer, not
    // a fault.
    const MailAccount mailbox = createMailAccount("reset-404");
    openWith(mailbox.address);
    part<QLineEdit>("reset-company")->setText(QStringLiteral("Nobody Inc"));
    part<QPushButton>("reset-send")->click();
    ASSERT_TRUE(finished());
    EXPECT_EQ(redBox(), QStringLiteral("입력한 정보와 일치하는 계정을 찾을 수 없습니다."));

    // A slow second answer shows the box cleared while it is awaited.
    emulator.addFault(
        {{"path", kPath}, {"email", mailbox.address.toStdString()}, {"delayMs", 800}});
    // The fault has a delay but no status or body, so the same refusal arrives 800 ms later. The
    // old text must be gone as soon as the button is pressed, not when the new answer comes.
    part<QPushButton>("reset-send")->click();
    EXPECT_TRUE(screen->isSubmitting());
    EXPECT_EQ(redBox(), QString());
    ASSERT_TRUE(finished());
    EXPECT_EQ(redBox(), QStringLiteral("입력한 정보와 일치하는 계정을 찾을 수 없습니다."));
}

TEST_F(PasswordResetScreenTest, ClosingWhileARequestRunsDropsItsReply) {
    const MailAccount mailbox = createMailAccount("reset-close");
    openWith(mailbox.address);
    part<QLineEdit>("reset-company")->setText(QStringLiteral("Nobody Inc"));
    emulator.addFault(
        {{"path", kPath}, {"email", mailbox.address.toStdString()}, {"delayMs", 800}});
    part<QPushButton>("reset-send")->click();
    ASSERT_TRUE(screen->isSubmitting());
    QPointer<PasswordResetScreen> closing = screen;
    // The key goes to the field, not to the page, so leaving must also work while the user is
    // typing.
    QTest::keyClick(part<QLineEdit>("reset-company"), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing; })) << "back leaves the page";
    // 1000 ms outlasts the 800 ms delay, so the reply falls due after the page is gone, and the
    // stack must stay as the key press left it.
    QTest::qWait(1000);
    EXPECT_EQ(stack->depth(), 1);
}
