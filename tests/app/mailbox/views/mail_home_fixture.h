#pragma once

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "base/app_preferences.h"
#include "base/protected_storage.h"
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "platform/protected_storage_plugin.h"
#include "root/app_root.h"
#include "root/root_view_switch.h"
#include "signin/state/sign_in_state.h"
#include "support/emulator_session_fixture.h"
#include "support/login_screen_input.h"
#include "support/mail_server_fixture.h"
#include "support/remembered_account.h"
#include "support/run_task.h"

namespace brindle::test {

// The whole client against the emulator and the mail server: a fresh mailbox that the
// test fills over IMAP, and the real app root signed in through its login screen, with
// the real secret store behind the protected-storage plugin.
class MailHomeE2eFixture : public EmulatorSessionFixture {
protected:
    static constexpr int kSignInMs = 30000;

    MailHomeE2eFixture() {
        platform::ProtectedStoragePlugin::registerWith(
            engine.plugins().registrarForPlugin("protected_storage"));
    }

    void SetUp() override {
        forgetAccount();
        dovecot = DovecotAccount::create(QStringLiteral("home"));
        account = dovecot.account;
    }

    // Later tests start the app too: none of them may find this account to restore.
    void TearDown() override { forgetAccount(); }

    // Shows the root at the width, signs in from the login screen and waits for the
    // home with its first page loaded.
    void signIn(AppRoot& root, int width = 1400) {
        root.resize(width, 860);
        root.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownKey(root) == QStringLiteral("login"); }));
        ASSERT_TRUE(submitLoginScreen(root, account));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownKey(root) == QStringLiteral("mail-home"); },
                                    kSignInMs))
            << root.controller()->errorText.value_or(QString()).toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !root.controller()->state<SignInState>().signingIn &&
                       root.viewSwitch()->currentView()->isVisible();
            },
            kSignInMs));
    }

    static QString shownKey(AppRoot& root) { return root.viewSwitch()->currentKey(); }

    void forgetAccount() { forgetRememberedAccount(storage); }

    QWidget window;
    engine::Engine engine{new engine::EngineView(&window)};
    ProtectedStorage storage{engine.messenger()};
    DovecotAccount dovecot;
};

} // namespace brindle::test
