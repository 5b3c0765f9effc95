/*
 * Takes the controller through signing in, restoring at start and signing out, and checks what
 * each step leaves in protected storage, in the preferences and at the web API. Several
 * controllers made one after the other play successive starts of the app: a later one knows only
 * what an earlier one stored. The suite shares one mail account, so its stored traces are removed
 * before and after each test. The last test goes through AppRoot and the real login screen instead
 * of calling the sign-in state directly.
 */
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "base/app_preferences.h"
#include "base/protected_storage.h"
#include "core/app_controller.h"
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/account_menu.h"
#include "platform/protected_storage_plugin.h"
#include "root/app_root.h"
#include "root/root_view_switch.h"
#include "signin/state/sign_in_state.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/harness.h"
#include "support/login_screen_input.h"
#include "support/remembered_account.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

namespace keys = accountStoreKeys;

QString key(const char* name) {
    return QString::fromLatin1(name);
}

// Keeps every debug line the app writes while it lives.
class LogCapture {
public:
    // A Qt message handler is a plain function without an object behind it, so the lines are kept
    // in a static list. That allows one capture at a time, and the list is emptied here so that
    // lines of an earlier capture don't count.
    LogCapture() { capturedLines.clear(), m_previous = qInstallMessageHandler(&LogCapture::keep); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QString text() const { return capturedLines.join(u'\n'); }

private:
    // The previous handler isn't called, so lines written during a capture don't show up in the
    // test output.
    static void keep(QtMsgType, const QMessageLogContext&, const QString& line) {
        capturedLines.append(line);
    }
    static inline QStringList capturedLines;
    QtMessageHandler m_previous = nullptr;
};

// Sign-in, restore and sign-out of the controller against the emulator and the mail
// server, with the real secret store behind the protected-storage plugin and the
// preferences under the test HOME.
class SignInTest : public EmulatorSessionFixture {
protected:
    // The body runs after the members are built, so the engine exists, and before SetUp(), whose
    // forgetAccount() is already handed the storage.
    SignInTest() {
        platform::ProtectedStoragePlugin::registerWith(
            engine.plugins().registrarForPlugin("protected_storage"));
    }

    // This hides the base class's function of the same name, and GoogleTest runs only this one for
    // the suite, so the base has to be called by hand, before the account is made.
    static void SetUpTestSuite() {
        EmulatorSessionFixture::SetUpTestSuite();
        sharedAccount = createMailAccount("signin");
        // The mail server looks at its users file at most once a second: an account made
        // in the second of its last look would be refused.
        QThread::msleep(1100);
    }

    void SetUp() override {
        account = sharedAccount;
        forgetAccount();
    }

    // Other tests start the app too: none of them may find this account to restore.
    void TearDown() override { forgetAccount(); }

    void forgetAccount() { forgetRememberedAccount(storage); }

    // A controller as the start-up makes it, without its restore.
    std::unique_ptr<AppController> makeController() {
        auto made = std::make_unique<AppController>();
        made->initDefaults();
        return made;
    }

    // Signs in and fails the test, with the text shown, when that does not succeed.
    static void signInOrFail(AppController& controller, const QString& address,
                             const QString& password, bool remember) {
        // ASSERT_TRUE requires a function returning void and leaves only this helper, so the
        // calling test continues after a failed sign-in.
        ASSERT_TRUE(runTask(controller.state<SignInState>().signIn(address, password, remember)))
            << controller.errorText.value_or(QString()).toStdString();
    }

    // Empty when nothing is stored under the name, which is why EXPECT_FALSE(secret(...)) means
    // that the entry is gone.
    std::optional<QString> secret(const char* name) { return runTask(storage.read(key(name))); }

    size_t logoutsOf(const QString& sessionToken) {
        return emulator.requests("/api/auth/app-login/logout", sessionToken).size();
    }

    static inline MailAccount sharedAccount;
    QWidget window;
    // Members are built in the order they are declared: the window is the parent of the engine's
    // view, and the storage needs the engine's messenger.
    engine::Engine engine{new engine::EngineView(&window)};
    ProtectedStorage storage{engine.messenger()};
};

} // namespace

TEST_F(SignInTest, TheRightPasswordSignsInAndKeepsTheRememberedPair) {
    auto controller = makeController();
    SignInState& signIn = controller->state<SignInState>();
    // Blanks and capitals around the same address: state and preferences must end up with the
    // plain form.
    const QString typed = QStringLiteral("  ") + account.address.toUpper() + QStringLiteral(" ");
    signInOrFail(*controller, typed, account.password, true);

    EXPECT_TRUE(controller->signedIn);
    EXPECT_FALSE(signIn.signingIn);
    // The streamed text is evaluated only when the check fails, which is when errorText holds a
    // value, so it may be dereferenced.
    EXPECT_FALSE(controller->errorText) << controller->errorText->toStdString();
    EXPECT_EQ(controller->state<AccountState>().accountAddress, account.address);
    EXPECT_FALSE(controller->state<MailboxState>().folders.isEmpty())
        << "the first mailbox load ran against the mail server";
    EXPECT_EQ(secret(keys::kAccountPassword), account.password);
    EXPECT_EQ(secret(keys::kSessionToken), controller->sessionToken);
    EXPECT_EQ(AppPreferences().readText(key(keys::kAccountEmail)), account.address);

    // Without remember, a later sign-in deletes the pair.
    auto later = makeController();
    signInOrFail(*later, account.address, account.password, false);
    EXPECT_FALSE(secret(keys::kAccountPassword));
    EXPECT_FALSE(secret(keys::kSessionToken));
    // The fallback passed is true, so reading false proves that the choice was written and isn't
    // merely absent.
    EXPECT_FALSE(AppPreferences().readBool(key(keys::kRememberAccount), true));
}

TEST_F(SignInTest, ARefusedSignInShowsWhyAndLeavesNothing) {
    auto controller = makeController();
    SignInState& signIn = controller->state<SignInState>();
    EXPECT_FALSE(runTask(signIn.signIn(account.address, "wrong password", true)));
    EXPECT_EQ(controller->errorText, "비밀번호가 일치하지 않습니다.");
    EXPECT_FALSE(controller->signedIn);
    EXPECT_TRUE(controller->sessionToken.isEmpty());
    EXPECT_FALSE(secret(keys::kAccountPassword));

    // The web API accepts but the mail server refuses: its web session is ended again.
    const QString webToken = emulator.openSession(account.address);
    // The faked answer accepts any password for this address and hands out the token of a session
    // that was really opened. The mail server still refuses, and the logout that follows has a
    // live session to end.
    emulator.addFault({{"path", "/api/auth/app-login/verify"},
                       {"email", account.address.toStdString()},
                       {"status", 200},
                       {"body", Json{{"session", {{"token", webToken.toStdString()}}}}.dump()}});
    // Still holds the text of the first refusal; cleared so that the next comparison sees only
    // what this attempt sets.
    controller->errorText.reset();
    EXPECT_FALSE(runTask(signIn.signIn(account.address, "not the mail password", true)));
    EXPECT_EQ(controller->errorText, "이메일 또는 비밀번호가 올바르지 않습니다.");
    // Checked from both sides: one logout carried the token, and a request with that token is now
    // answered with 401.
    EXPECT_EQ(logoutsOf(webToken), 1u);
    EXPECT_EQ(emulator.sendJson("GET", "/api/app/settings", nullptr, webToken).status, 401);
    EXPECT_TRUE(controller->sessionToken.isEmpty());
    EXPECT_FALSE(controller->signedIn);
    EXPECT_FALSE(secret(keys::kAccountPassword));
    EXPECT_FALSE(secret(keys::kSessionToken));
    EXPECT_FALSE(signIn.signingIn);
}

TEST_F(SignInTest, TheRestoreSignsInOnlyARememberedAccountWithASavedPassword) {
    {
        // The block destroys this controller before the next one is made, so the restore can rely
        // only on what was stored.
        auto first = makeController();
        signInOrFail(*first, account.address, account.password, true);
    }
    auto restored = makeController();
    runTask(restored->state<SignInState>().restoreSession());
    EXPECT_TRUE(restored->signedIn);
    EXPECT_FALSE(restored->sessionToken.isEmpty());

    // Remember off: the saved password is not even read.
    AppPreferences().writeBool(key(keys::kRememberAccount), false);
    // The password is still in the store at this point, so staying signed out rests on the flag
    // alone.
    auto notRemembered = makeController();
    runTask(notRemembered->state<SignInState>().restoreSession());
    EXPECT_FALSE(notRemembered->signedIn);
    EXPECT_EQ(notRemembered->state<AccountState>().accountAddress, account.address)
        << "the sign-in screen offers the address";

    // Remembered, but no password saved.
    AppPreferences().writeBool(key(keys::kRememberAccount), true);
    // The opposite case: the flag is on again and only the password is taken away. No session may
    // come up, so the controller's token has to stay empty as well.
    runTask(storage.remove(key(keys::kAccountPassword)));
    auto withoutPassword = makeController();
    runTask(withoutPassword->state<SignInState>().restoreSession());
    EXPECT_FALSE(withoutPassword->signedIn);
    EXPECT_TRUE(withoutPassword->sessionToken.isEmpty());
}

TEST_F(SignInTest, SignOutForgetsTheSecretsAndLeavesNoneInLogsOrPreferences) {
    // Starts before the controller is made, so the lines of sign-in and sign-out are both covered.
    LogCapture log;
    auto controller = makeController();
    SignInState& signIn = controller->state<SignInState>();
    signInOrFail(*controller, account.address, account.password, true);
    // Copied now because signing out empties the controller's token, and the copy is needed to
    // count the logout and to search the log and the file.
    const QString sessionToken = controller->sessionToken;

    runTask(signIn.signOut());
    EXPECT_FALSE(controller->signedIn);
    EXPECT_TRUE(controller->sessionToken.isEmpty());
    EXPECT_FALSE(secret(keys::kAccountPassword));
    EXPECT_FALSE(secret(keys::kSessionToken));
    EXPECT_EQ(logoutsOf(sessionToken), 1u);
    EXPECT_FALSE(AppPreferences().readBool(key(keys::kRememberAccount), true));
    // The address outlives the sign-out, while the secrets and the account overview don't.
    EXPECT_EQ(controller->state<AccountState>().accountAddress, account.address);
    EXPECT_FALSE(controller->state<AccountState>().accountOverview);

    // A sign-out without a web session sends no logout and still clears the store.
    runTask(storage.write(key(keys::kAccountPassword), account.password));
    // The first sign-out already emptied the token. The password was put back by hand so that this
    // one has something to delete.
    runTask(signIn.signOut());
    EXPECT_FALSE(secret(keys::kAccountPassword));

    AppPreferences preferences;
    // QSettings may hold changes in memory, so they are flushed before the file is read as plain
    // text.
    preferences.sync();
    QFile file(
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brindle", "Brindle").fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // Finding the address proves that this is the file the app writes to; otherwise the absence of
    // the secrets below would say nothing.
    EXPECT_TRUE(written.contains(account.address));
    for (const QString& secretText : {account.password, sessionToken}) {
        EXPECT_FALSE(written.contains(secretText));
        EXPECT_FALSE(log.text().contains(secretText));
    }
}

TEST_F(SignInTest, TheAppRootSignsInFromTheLoginScreenAndRestoresSilentlyAfterARestart) {
    {
        // Nothing is stored for the account after SetUp(), so this first start has to arrive at
        // the login view. The end of the block destroys the root before the second start.
        AppRoot root;
        root.resize(1200, 800);
        root.show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return root.viewSwitch()->currentKey() == QStringLiteral("login"); }));
        ASSERT_TRUE(submitLoginScreen(root, account));
        // The limit is 20 seconds instead of the default because the wait spans a real sign-in
        // against the servers.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return root.viewSwitch()->currentKey() == QStringLiteral("mail-home"); }, 20000));
        auto* menu = root.findChild<AccountMenu*>(QStringLiteral("account-menu"));
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->shownAddress() == account.address; }));
        EXPECT_EQ(secret(keys::kAccountPassword), account.password);
    }

    // The next start signs in while the loading view shows: no login screen between.
    AppRoot restarted;
    restarted.show();
    QStringList keysSeen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QString shown = restarted.viewSwitch()->currentKey();
            // The wait calls this again and again, so a key is added only when it differs from the
            // last one. The list then holds the order of the views, which is printed if the login
            // view turns up in it.
            if (keysSeen.isEmpty() || keysSeen.last() != shown)
                keysSeen.append(shown);
            return shown == QStringLiteral("mail-home");
        },
        20000));
    EXPECT_FALSE(keysSeen.contains(QStringLiteral("login"))) << keysSeen.join(u',').toStdString();
}
