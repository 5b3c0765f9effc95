/*
 * Checks that a language arriving with the account is applied to the view already on screen. The
 * emulator's account prefers "ja"; the test adds a label and a half-filled field to the sign-in
 * view, then refreshes the account. The label must be retranslated while the view, the typed text
 * and the focus stay as they were.
 */
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "base/build_settings.h"
#include "i18n/translated_text.h"
#include "root/app_root.h"
#include "root/root_view_switch.h"
#include "support/emulator_control.h"
#include "support/harness.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

TEST(AccountLanguage, TheOverviewsLanguageRetranslatesTheOpenViewInPlace) {
    ASSERT_TRUE(BuildSettings::installTrustedCertificates());
    EmulatorControl emulator;
    const MailAccount account = createMailAccount("language");
    emulator.upsertAccount({{"email", account.address.toStdString()},
                            {"settings", {{"user", {{"preferredLocale", "ja"}}}}}});

    AppRoot root;
    root.resize(1440, 900);
    root.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return root.viewSwitch()->currentKey() == QStringLiteral("login"); }));
    QWidget* view = root.viewSwitch()->currentView();
    auto* layout = new QVBoxLayout(view);
    // The QPointer becomes null if the label is deleted, so a rebuilt view fails the later
    // assertion instead of leaving a dangling pointer to read.
    const QPointer<TranslatedText> back = new TranslatedText(QStringLiteral("뒤로"), view);
    auto* field = new QLineEdit(view);
    layout->addWidget(back);
    layout->addWidget(field);
    field->show();
    back->show();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("kim"));
    EXPECT_EQ(back->text(), "뒤로");

    AppController* controller = root.controller();
    AccountState& accountState = controller->state<AccountState>();
    // Only the token is set, not signedIn: the refresh can run as this account while the sign-in
    // view stays current.
    controller->sessionToken = emulator.openSession(account.address);
    runTask(accountState.refreshAccount());

    EXPECT_EQ(accountState.language, "ja");
    EXPECT_EQ(root.locale().language(), QLocale::Japanese);
    EXPECT_EQ(root.viewSwitch()->currentView(), view) << "the same view, not a new one";
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(), "戻る");
    EXPECT_EQ(field->text(), "kim");
    EXPECT_TRUE(field->hasFocus());
}
