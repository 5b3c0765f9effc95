/*
 * Checks the sign-in page by itself: validation, filling of the fields, layout by width, and the
 * way to its neighbouring pages and back. The page sits in a PageStack under a plain root widget,
 * and an AppController provided on that root supplies the state objects. Tests either change
 * SignInState or AccountState and call notify(), or act on widgets found by object name, and then
 * read the widgets back. Pages opened from the links land on the same stack, so its depth and
 * current route show where the user is.
 */
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "api/auth_api.h"
#include "core/app_controller.h"
#include "i18n/translated_text.h"
#include "signin/login_screen.h"
#include "signin/state/sign_in_state.h"
#include "ui/circular_progress_indicator.h"
#include "ui/page_stack.h"

using namespace brindle;

namespace {

// A miss is recorded with the name but doesn't stop the test: the null pointer is returned, so the
// name is already in the output when a caller goes on to use it.
template <typename Widget>
Widget* part(QWidget& screen, const char* name) {
    auto* found = screen.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// The screen as the first page of a stack under a root that provides a controller
// whose services are never called: these tests stop before a request or hold the
// sign-in flag themselves.
class LoginScreenTest : public ::testing::Test {
protected:
    // The controller is provided on root before the stack brings the screen under it. URLs the
    // screen wants to open go to the lambda and collect in opened, so no browser starts.
    LoginScreenTest() {
        controller.provideTo(&root);
        screen = new LoginScreen(nullptr, [this](const QUrl& url) { opened.append(url); });
        stack = new PageStack(screen, &root);
        resize(900, 760);
        root.show();
    }

    // The stack is sized by hand along with root, as no layout here passes the size on. Running
    // the events lets the layouts settle before a test reads widths or visibility.
    void resize(int width, int height) {
        root.resize(width, height);
        stack->resize(width, height);
        QCoreApplication::processEvents();
    }

    // An empty string stands for a hidden error. It equals the {} entries in the table of cases,
    // since a null QString compares equal to an empty one.
    QString shownError(const char* name) {
        auto* text = part<TranslatedText>(*screen, name);
        return text->isVisibleTo(screen) ? text->koreanText() : QString();
    }

    QWidget root;
    AppController controller;
    LoginScreen* screen = nullptr;
    PageStack* stack = nullptr;
    QList<QUrl> opened;
};

} // namespace

TEST_F(LoginScreenTest, SubmitValidatesBothFieldsAtOnce) {
    const QString badEmail = QStringLiteral("이메일 주소를 정확히 입력해주세요.");
    const QString noPassword = QStringLiteral("비밀번호를 입력해주세요.");
    // Blanks around the address are accepted, and a password of three blanks counts as filled in.
    // The other rows fail on a domain without a dot, two @ side by side, two @ apart, a blank
    // inside the address, and finally two empty fields, which must report both errors from a
    // single submit.
    const struct {
        const char* email;
        const char* password;
        QString emailError;
        QString passwordError;
    } cases[] = {
        {"  kim@company.co.kr  ", "   ", {}, {}},      {"kim@companycokr", "pw", badEmail, {}},
        {"kim@@company.co.kr", "pw", badEmail, {}},    {"kim@company@co.kr", "pw", badEmail, {}},
        {"kim lee@company.co.kr", "pw", badEmail, {}}, {"", "", badEmail, noPassword},
    };
    // Without a signing-in flag to refuse with, a passing form would start a request:
    // the passing case runs while one "runs".
    controller.state<SignInState>().signingIn = true;
    for (const auto& [email, password, emailError, passwordError] : cases) {
        part<QLineEdit>(*screen, "login-email")->setText(QString::fromUtf8(email));
        part<QLineEdit>(*screen, "login-password")->setText(QString::fromUtf8(password));
        screen->submit();
        EXPECT_EQ(shownError("login-email-error"), emailError) << email;
        EXPECT_EQ(shownError("login-password-error"), passwordError) << email;
    }
}

TEST_F(LoginScreenTest, WhileSigningInTheButtonIsOffAndEnterShowsNothing) {
    SignInState& signIn = controller.state<SignInState>();
    // The page learns of the change through notify(), so the flag and the call go together, here
    // and again when the flag is dropped below.
    signIn.signingIn = true;
    signIn.notify();
    auto* button = part<QPushButton>(*screen, "login-submit");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(part<CircularProgressIndicator>(*screen, "login-progress")->isVisible());

    auto* email = part<QLineEdit>(*screen, "login-email");
    email->setFocus();
    // Hangul arrives as key events that carry their text.
    for (const QChar character : QStringLiteral("김@회사.한국")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(email, &press);
    }
    // Hangul must pass into the field unchanged, in the domain as well as before the @.
    EXPECT_EQ(email->text(), QStringLiteral("김@회사.한국"));
    part<QLineEdit>(*screen, "login-password")->setText(QStringLiteral("pw"));
    QTest::keyClick(email, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Return during a running sign-in ends without an error text and leaves the flag up, so the
    // attempt in progress isn't disturbed.
    EXPECT_FALSE(controller.errorText);
    EXPECT_TRUE(signIn.signingIn);

    signIn.signingIn = false;
    signIn.notify();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(part<CircularProgressIndicator>(*screen, "login-progress")->isVisible());
}

TEST_F(LoginScreenTest, TheSavedAccountFillsAnEmptyFieldAndTheStoredChoice) {
    AccountState& account = controller.state<AccountState>();
    account.accountAddress = QStringLiteral("kim@company.co.kr");
    account.rememberAccount = false;
    account.notify();
    auto* email = part<QLineEdit>(*screen, "login-email");
    EXPECT_EQ(email->text(), account.accountAddress);
    EXPECT_FALSE(part<QCheckBox>(*screen, "login-auto-sign-in")->isChecked());

    email->setText(QStringLiteral("lee@company.co.kr"));
    account.rememberAccount = true;
    account.notify();
    EXPECT_EQ(email->text(), QStringLiteral("lee@company.co.kr")) << "typed text stays";
    EXPECT_TRUE(part<QCheckBox>(*screen, "login-auto-sign-in")->isChecked());
}

TEST_F(LoginScreenTest, TheBrandPaneStandsBesideTheFormFrom1024) {
    auto* brand = part<QWidget>(*screen, "login-brand-pane");
    // The two widths lie on either side of the breakpoint. At 1024 the panes share the page
    // evenly, so the form gets 1024 / 2 = 512 pixels.
    for (const auto& [width, shown] : {std::pair{1023, false}, std::pair{1024, true}}) {
        resize(width, 760);
        EXPECT_EQ(brand->isVisible(), shown) << width;
        if (shown) {
            EXPECT_EQ(part<QWidget>(*screen, "login-form-pane")->width(), width / 2);
        }
    }

    // Pictures to look at, when asked for.
    const QString folder = qEnvironmentVariable("BRINDLE_SCREENSHOT_DIR");
    // An ordinary run ends here. The rest saves images and checks nothing about the layout.
    if (folder.isEmpty())
        return;
    for (const char* language : {"ko", "en"}) {
        screen->setLocale(QLocale(QString::fromLatin1(language)));
        for (const int width : {600, 900, 1400}) {
            resize(width, 820);
            // Language and width make up the name: "ko" at 600 gives login-ko-600.png, so the two
            // loops write six separate files.
            screen->grab().save(QStringLiteral("%1/login-%2-%3.png")
                                    .arg(folder, QString::fromLatin1(language))
                                    .arg(width));
        }
    }
    // The find-id page now lies above the login screen, so the stack is grabbed instead of the
    // screen.
    screen->openFindId();
    for (const int width : {600, 1400}) {
        resize(width, 820);
        stack->grab().save(QStringLiteral("%1/find-id-page-%2.png").arg(folder).arg(width));
    }
}

TEST_F(LoginScreenTest, EachFieldsClearButtonShowsWhileItHoldsTextAndEmptiesIt) {
    for (const char* name : {"login-email", "login-password"}) {
        auto* field = part<QLineEdit>(*screen, name);
        // The button is named after its field, as in login-email-clear. The joined string is a
        // temporary that lives until the whole expression ends, long enough for part() to read it.
        auto* clear = part<QToolButton>(*screen, (std::string(name) + "-clear").c_str());
        field->clear();
        EXPECT_FALSE(clear->isVisible()) << name;
        field->setText(QStringLiteral("a"));
        EXPECT_TRUE(clear->isVisible()) << name;
        QTest::mouseClick(clear, Qt::LeftButton);
        EXPECT_TRUE(field->text().isEmpty()) << name;
        EXPECT_FALSE(clear->isVisible()) << name;
    }
    // The tooltip names what the next click will do: show the password while it is masked, hide it
    // once the echo mode is Normal.
    auto* toggle = part<QToolButton>(*screen, "login-password-toggle");
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("비밀번호 표시"));
    toggle->click();
    EXPECT_EQ(part<QLineEdit>(*screen, "login-password")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("비밀번호 숨기기"));
}

TEST_F(LoginScreenTest, TheLinksOpenTheirPagesAboveTheScreenAndBackReturns) {
    auto* email = part<QLineEdit>(*screen, "login-email");
    email->setText(QStringLiteral("  kim@company.co.kr "));
    const struct {
        const char* link;
        QString title;
    } links[] = {
        {"login-find-id-link", QStringLiteral("아이디 찾기")},
        {"login-password-reset-link", QStringLiteral("비밀번호 찾기")},
        {"login-sign-up-link", QStringLiteral("회원가입")},
    };
    for (const auto& [link, title] : links) {
        QTest::mouseClick(part<QWidget>(*screen, link), Qt::LeftButton);
        ASSERT_EQ(stack->depth(), 2) << link;
        QWidget* page = stack->currentRoute()->page();
        EXPECT_EQ(part<TranslatedText>(*page, "auth-page-title")->koreanText(), title);
        EXPECT_TRUE(part<QWidget>(*page, "auth-page-form-pane"));
        // The reset page takes over the address typed on the login screen without its blanks,
        // while the login field itself keeps them, as the check after the loop confirms.
        if (title == QStringLiteral("비밀번호 찾기")) {
            EXPECT_EQ(part<QLineEdit>(*page, "reset-email")->text(),
                      QStringLiteral("kim@company.co.kr"));
        }
        // Escape closes the page and brings the depth back to 1, which the next round needs
        // because it clicks a link on the login screen again.
        QTest::keyClick(page, Qt::Key_Escape);
        EXPECT_EQ(stack->depth(), 1) << link;
        EXPECT_TRUE(screen->isVisible()) << link;
    }
    EXPECT_EQ(email->text(), QStringLiteral("  kim@company.co.kr ")) << "leaving changes nothing";
}

TEST_F(LoginScreenTest, AFinishedSignUpFillsTheFieldsAndSubmitsThem) {
    // Popping the page with a SignUpResult stands in for a completed sign-up: the value goes back
    // to the login screen that opened the page, which fills both fields from it and submits.
    screen->openSignUp();
    // An address that fails validation shows that the submit ran, without a request.
    stack->pop(
        QVariant::fromValue(SignUpResult{QStringLiteral("new@company"), QStringLiteral("secret")}));
    EXPECT_EQ(part<QLineEdit>(*screen, "login-email")->text(), QStringLiteral("new@company"));
    EXPECT_EQ(part<QLineEdit>(*screen, "login-password")->text(), QStringLiteral("secret"));
    EXPECT_EQ(shownError("login-email-error"),
              QStringLiteral("이메일 주소를 정확히 입력해주세요."));
}

TEST_F(LoginScreenTest, TheLegalLinksOpenThePublicSitesPages) {
    QTest::mouseClick(part<QWidget>(*screen, "auth-legal-terms"), Qt::LeftButton);
    QTest::mouseClick(part<QWidget>(*screen, "auth-legal-privacy"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    // Only the paths are compared, so the test doesn't depend on the host the links point to.
    EXPECT_EQ(opened[0].path(), QStringLiteral("/terms"));
    EXPECT_EQ(opened[1].path(), QStringLiteral("/privacy"));
}
