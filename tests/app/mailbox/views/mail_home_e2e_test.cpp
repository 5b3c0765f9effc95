/*
 * Starts the real app root, signs in through the login screen and checks the home screen's account
 * menu, folders, layouts and way back to the login. Messages and folders are put into Dovecot
 * before signing in, so the first load already finds them. Sign-out is confirmed both on screen
 * and in the emulator's request log.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "autosend/views/auto_send_screen.h"
#include "mail_home_fixture.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/account_menu.h"
#include "mailbox/views/mail_home_screen.h"
#include "mailbox/views/mail_list_pane.h"
#include "signin/state/sign_in_state.h"
#include "ui/popover_card.h"

using namespace brindle;
using namespace brindle::test;

namespace {

using MailHomeE2eTest = MailHomeE2eFixture;

// The home sits inside its back guard and toast.
MailHomeScreen* homeOf(AppRoot& root) {
    // Null before a view is shown and also when the current view holds no home, so callers assert
    // on the result.
    QWidget* view = root.viewSwitch()->currentView();
    return view ? view->findChild<MailHomeScreen*>() : nullptr;
}

} // namespace

TEST_F(MailHomeE2eTest, SignedInTheHomeShowsTheAccountItsServerFoldersAndTheListAtEveryWidth) {
    runTask(dovecot.client->createMailbox(QStringLiteral("프로젝트")));
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("주간 회의록")));

    AppRoot root;
    signIn(root);
    MailHomeScreen* home = homeOf(root);
    ASSERT_TRUE(home);
    auto* menu = home->findChild<AccountMenu*>(QStringLiteral("account-menu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->shownAddress(), account.address);
    QStringList folderNames;
    for (const MailFolder& folder : root.controller()->state<MailboxState>().folders)
        folderNames.append(folder.displayName);
    EXPECT_TRUE(folderNames.contains(QStringLiteral("프로젝트")))
        << folderNames.join(u',').toStdString();
    auto* list = home->findChild<MailListPane*>(QStringLiteral("mail-list-pane"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());

    // The scheduled-send panel stays through every layout.
    home->showAutoSend();
    QWidget* panel = home->contentPanel();
    ASSERT_TRUE(qobject_cast<AutoSendScreen*>(panel));
    // The widths go up and down so that layouts change in both directions, with 700 and 719 close
    // together. Comparing the panel's pointer proves that the same widget survived, not an equal
    // new one.
    for (const int width : {1000, 700, 1200, 719, 1120}) {
        SCOPED_TRACE(width);
        root.resize(width, 860);
        // Lets pending resize and layout events run before the layout is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(home->layoutMode(), MailHomeScreen::layoutFor(width));
        EXPECT_EQ(home->contentPanel(), panel);
    }
    QTest::keyClick(home, Qt::Key_Escape);
    EXPECT_EQ(home->contentPanel(), list);
    // The mouse's back button goes through the page stack and the home's guard.
    home->showFileDrawer();
    ASSERT_NE(home->contentPanel(), list);
    QTest::mousePress(home, Qt::BackButton);
    EXPECT_EQ(home->contentPanel(), list);
}

TEST_F(MailHomeE2eTest, SignOutFromTheAccountMenuReturnsToTheLoginScreen) {
    AppRoot root;
    signIn(root, 900);
    // Copied before signing out, because the request log is searched by this token afterwards.
    const QString sessionToken = root.controller()->sessionToken;
    ASSERT_FALSE(sessionToken.isEmpty());
    auto* menu = homeOf(root)->findChild<AccountMenu*>(QStringLiteral("account-menu"));
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu, Qt::LeftButton);
    ASSERT_TRUE(menu->isMenuOpen());
    auto* signOut =
        menu->menu()->findChild<QAbstractButton*>(QStringLiteral("account-menu-logout"));
    ASSERT_TRUE(signOut);
    QTest::mouseClick(signOut, Qt::LeftButton);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shownKey(root) == QStringLiteral("login"); }, kSignInMs));
    EXPECT_FALSE(root.controller()->signedIn);
    EXPECT_EQ(emulator.requests("/api/auth/app-login/logout", sessionToken).size(), 1u);
}
