/*
 * Carries one sign-up through the real widgets from start to finish: it starts the app, opens the
 * sign-up screen from the login view, fills in the form, confirms the mailed code, submits, and
 * waits for the mail view under the new address. The fixture keeps a second way into the secret
 * store, through an engine of its own, so that the test can compare the password the app stored
 * with the one typed. It clears the remembered account on both sides of the test.
 */
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include "base/app_preferences.h"
#include "base/protected_storage.h"
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "mailbox/views/account_menu.h"
#include "platform/protected_storage_plugin.h"
#include "root/app_root.h"
#include "root/root_view_switch.h"
#include "signin/sign_up_screen.h"
#include "signin/state/sign_in_state.h"
#include "support/emulator_session_fixture.h"
#include "support/remembered_account.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

namespace keys = accountStoreKeys;

// The whole client against the emulator, the mail server and the secret store.
class SignUpFlowTest : public EmulatorSessionFixture {
protected:
    SignUpFlowTest() {
        platform::ProtectedStoragePlugin::registerWith(
            engine.plugins().registrarForPlugin("protected_storage"));
    }

    void SetUp() override { forgetAccount(); }
    // Later starts of the app must find no account to restore.
    void TearDown() override { forgetAccount(); }

    void forgetAccount() { forgetRememberedAccount(storage); }

    // Sends each character as the text of a key press without a key code, so Hangul reaches the
    // field. QTest::keyClicks works from Latin-1 characters and cannot type it.
    static void type(QWidget* field, const QString& text) {
        field->setFocus();
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(field, &press);
        }
    }

    // Declaration order matters: the engine's view is a child of `window`, and `storage` takes the
    // engine's messenger, so each is built after what it uses and destroyed before it.
    QWidget window;
    engine::Engine engine{new engine::EngineView(&window)};
    ProtectedStorage storage{engine.messenger()};
};

} // namespace

TEST_F(SignUpFlowTest, ASignUpThroughTheScreensEndsSignedInToTheNewMailbox) {
    // Ten hex digits of a new UUID keep the domain and the recovery address apart from those of
    // other runs.
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QString domain = QStringLiteral("e2e") + unique + QStringLiteral(".example.com");
    const QString recovery = QStringLiteral("owner-") + unique + QStringLiteral("@example.com");
    // Hangul, spaces and punctuation together make trimming or a lossy conversion show up in the
    // last comparison.
    const QString password = QStringLiteral("새 비밀번호 1!");

    AppRoot root;
    root.resize(1200, 900);
    root.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return root.viewSwitch()->currentKey() == QStringLiteral("login"); }));
    QTest::mouseClick(root.findChild<QWidget*>(QStringLiteral("login-sign-up-link")),
                      Qt::LeftButton);
    SignUpScreen* screen = nullptr;
    // The screen is looked up again on each poll, because it may not exist yet right after the
    // click. The lambda `field` copies the pointer, so it has to come after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        screen = root.findChild<SignUpScreen*>();
        return screen && screen->isVisible();
    }));
    auto field = [screen](const char* name) {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    type(field("signup-company"), QStringLiteral("브린들 상사"));
    // Domain and mailbox id go in as capitals, while the address expected at the end is in lower
    // case.
    QTest::keyClicks(field("signup-domain"), domain.toUpper());
    QTest::keyClicks(field("signup-mailbox-id"), QStringLiteral("CEO"));
    type(field("signup-password"), password);
    type(field("signup-password-confirm"), password);
    QTest::keyClicks(field("signup-recovery-email"), recovery);
    screen->findChild<QPushButton*>(QStringLiteral("signup-send-code"))->click();
    // The countdown starts with a sent code, so a value above zero tells that the outbox can be
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->codeSecondsLeft() > 0; }));
    const Json mailed = emulator.latestRecoveryCode(recovery);
    QTest::keyClicks(field("signup-code"),
                     QString::fromStdString(mailed["code"].get<std::string>()));
    QTest::keyClick(field("signup-code"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isRecoveryVerified(); }));
    screen->findChild<QCheckBox*>(QStringLiteral("signup-terms"))->click();
    screen->findChild<QPushButton*>(QStringLiteral("signup-submit"))->click();
    // Checked without a wait: the click itself must start the submission.
    ASSERT_TRUE(screen->isSubmitting());

    // The page closes with the account, and the login screen signs in with it at once.
    const QString address = QStringLiteral("ceo@") + domain;
    // Account creation, sign-in and the change of view all fall within this wait, hence 40 seconds
    // in place of the default five.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return root.viewSwitch()->currentKey() == QStringLiteral("mail-home"); }, 40000));
    auto* menu = root.findChild<AccountMenu*>(QStringLiteral("account-menu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->shownAddress() == address; }));
    EXPECT_EQ(runTask(storage.read(QString::fromLatin1(keys::kAccountPassword))), password)
        << "signed in with the password as typed";
}
