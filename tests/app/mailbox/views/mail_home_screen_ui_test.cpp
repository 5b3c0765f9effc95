/*
 * Drives a whole mail home screen through its public calls, key presses and shared mailbox state,
 * then checks which panel its content key names. Tests change fields on the mailbox and call
 * notify, and the home reacts to that notification. Console, message and compose compete for one
 * content panel, so most tests check which one gives way and when. The future returned by a
 * compose call stays unfinished until that form closes, which lets a test tell a form that
 * survived from one that was replaced.
 */
#include <QAbstractButton>
#include <QFuture>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "autosend/views/auto_send_screen.h"
#include "core/app_controller.h"
#include "mail_home_view_fixture.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_busy_overlay.h"
#include "mailbox/views/mail_home_scope.h"
#include "mailbox/views/mail_home_screen.h"
#include "mailbox/views/mail_list_pane.h"
#include "mailbox/views/mail_sidebar.h"
#include "mailbox/views/mail_top_bar.h"
#include "support/run_task.h"
#include "ui/overlay_route.h"
#include "ui/slide_in_drawer.h"

using namespace brindle;
using brindle::test::runTask;

namespace {

// Sets only the id, subject and sender. Other fields keep their defaults, so a test that depends
// on the loaded or seen flags sets them itself.
MailListItem message(const QString& id, const QString& subject) {
    MailListItem item;
    item.id = id;
    item.subject = subject;
    item.senderName = QStringLiteral("김민지");
    item.senderAddress = QStringLiteral("minji@example.com");
    return item;
}

class MailHomeScreenTest : public test::MailHomeViewTest {
protected:
    // Builds the home at the fixture's default width of 1400, so a test that doesn't resize first
    // runs in the wide layout.
    MailHomeScreenTest() { makeHome(); }

    // Writes the open message straight into the state and notifies, so the home shows it without
    // anything being loaded.
    void openMessage(const MailListItem& item) {
        mailbox().openMessage = item;
        mailbox().notify();
    }
};

} // namespace

TEST_F(MailHomeScreenTest, EachWidthHasItsLayoutAndTheOpenPanelSurvivesTheSwitch) {
    home->showAutoSend();
    // Kept for pointer comparison: finding the same address after each resize shows that the panel
    // was carried over, not rebuilt.
    QWidget* autoSend = home->contentPanel();
    ASSERT_TRUE(qobject_cast<AutoSendScreen*>(autoSend));
    auto* column = home->findChild<QWidget*>(QStringLiteral("mail-home-sidebar-column"));
    // The rows sit on both sides of each breakpoint: 1120 is still wide and 1119 medium, 720 is
    // still medium and 719 narrow. The last row jumps from narrow straight to wide. A column width
    // of 0 means the column is hidden, so its width isn't compared.
    const struct {
        int width;
        MailHomeScreen::LayoutMode mode;
        int column;
    } cases[] = {
        {1120, MailHomeScreen::LayoutMode::wide, MailHomeScreen::kSidebarWidth},
        {1119, MailHomeScreen::LayoutMode::medium, MailHomeScreen::kRailWidth},
        {720, MailHomeScreen::LayoutMode::medium, MailHomeScreen::kRailWidth},
        {719, MailHomeScreen::LayoutMode::narrow, 0},
        {1400, MailHomeScreen::LayoutMode::wide, MailHomeScreen::kSidebarWidth},
    };
    for (const auto& [width, mode, columnWidth] : cases) {
        SCOPED_TRACE(width);
        resizeTo(width);
        EXPECT_EQ(home->layoutMode(), mode);
        EXPECT_EQ(column->isVisible(), columnWidth > 0);
        if (columnWidth > 0) {
            EXPECT_EQ(column->width(), columnWidth);
        }
        EXPECT_EQ(home->contentPanel(), autoSend);
    }

    // A compose form is the same form on the other side of a breakpoint.
    QFuture<void> composing = home->openCompose();
    QWidget* form = home->contentPanel();
    // Goes from 1400 to narrow and back to wide. Had either switch closed the form, its future
    // would be finished.
    resizeTo(719);
    resizeTo(1120);
    EXPECT_EQ(home->contentPanel(), form);
    EXPECT_EQ(home->contentKey(), QStringLiteral("compose"));
    EXPECT_FALSE(composing.isFinished());
}

TEST_F(MailHomeScreenTest, TheNarrowMenuOpensTheSidebarInADrawerThatAChoiceCloses) {
    resizeTo(600);
    home->openSidebarDrawer();
    SlideInDrawer* drawer = home->sidebarDrawer();
    ASSERT_TRUE(drawer->isOpen());
    auto* inDrawer = qobject_cast<MailSidebar*>(drawer->content());
    ASSERT_TRUE(inDrawer);
    // Emits the sidebar's signal directly in place of a click on its entry. The drawer has to
    // close and the content has to change from this one signal.
    Q_EMIT inDrawer->fileDrawerRequested();
    EXPECT_FALSE(drawer->isOpen());
    EXPECT_EQ(home->contentKey(), QStringLiteral("file-drawer"));

    // A wider window has no drawer to open.
    resizeTo(900);
    // At 900 the layout is medium, so the call leaves the drawer closed. The pointer taken at 600
    // is used again, so the drawer object must outlive the layout change.
    home->openSidebarDrawer();
    EXPECT_FALSE(drawer->isOpen());
}

TEST_F(MailHomeScreenTest, BackClosesComposeThenTheHiddenMessageThenThePanel) {
    openMessage(message(QStringLiteral("7"), QStringLiteral("분기 보고서")));
    EXPECT_EQ(home->contentKey(), QStringLiteral("message"));
    home->openSettingsSection(SettingsSection::language);
    QFuture<void> composing = home->openCompose();
    // The home may not close while back still has something to undo; it turns true below once only
    // the list is left.
    EXPECT_FALSE(home->mayClose());

    // One back step closes compose only. The message is still there underneath, but the settings
    // opened before compose are gone, so they are opened again below to hide the message once
    // more.
    EXPECT_TRUE(home->handleBack());
    EXPECT_TRUE(composing.isFinished());
    EXPECT_EQ(home->contentKey(), QStringLiteral("message")) << "compose cleared the console";
    home->openSettingsSection(SettingsSection::language);

    // Esc is the keyboard's back: the message behind the console goes first.
    QTest::keyClick(home, Qt::Key_Escape);
    EXPECT_FALSE(mailbox().openMessage);
    EXPECT_EQ(home->contentKey(), QStringLiteral("settings"));
    QTest::keyClick(home, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(home->contentKey(), QStringLiteral("list"));
    EXPECT_TRUE(home->mayClose());
    // False tells the caller that nothing was left to close and the back was not used.
    EXPECT_FALSE(home->handleBack());
}

TEST_F(MailHomeScreenTest, ASecondComposeFinishesTheFirstCallersWaitWithAFreshForm) {
    QFuture<void> first = openComposeWindow(home->contentPanel(), {});
    QWidget* firstForm = home->contentPanel();
    EXPECT_FALSE(first.isFinished());

    ComposeRequest reply;
    reply.mode = ComposeMode::reply;
    reply.source = message(QStringLiteral("9"), QStringLiteral("회의 일정"));
    // The two calls start from different widgets, the content panel and the top bar, and both must
    // reach the same home for the second to replace the first.
    QFuture<void> second = openComposeWindow(home->topBar(), reply);
    EXPECT_TRUE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    EXPECT_NE(home->contentPanel(), firstForm);
    ASSERT_TRUE(home->composeRequest());
    EXPECT_EQ(home->composeRequest()->mode, ComposeMode::reply);

    // The form's own close finishes its caller's wait and shows the list again.
    auto* close =
        home->contentPanel()->findChild<QAbstractButton*>(QStringLiteral("compose-close"));
    ASSERT_TRUE(close);
    close->click();
    EXPECT_TRUE(second.isFinished());
    EXPECT_EQ(home->contentKey(), QStringLiteral("list"));
}

TEST_F(MailHomeScreenTest, AClickedNotificationLeavesComposeForTheOpenedMessage) {
    QFuture<void> composing = home->openCompose();
    // Raised before openMessage notifies, so the home sees the new generation and the new message
    // in the same notification.
    ++mailbox().navigationGeneration;
    openMessage(message(QStringLiteral("12"), QStringLiteral("새 메일")));
    EXPECT_TRUE(composing.isFinished());
    EXPECT_EQ(home->contentKey(), QStringLiteral("message"));

    // The pane shows the message as plain text and its back closes it.
    auto* subject = home->findChild<QLabel*>(QStringLiteral("message-header-subject"));
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->text(), QStringLiteral("새 메일"));
    // Plain text shows any markup in a subject literally, where QLabel's automatic format could
    // render it as rich text.
    EXPECT_EQ(subject->textFormat(), Qt::PlainText);
    home->findChild<QAbstractButton*>(QStringLiteral("message-detail-back"))->click();
    EXPECT_FALSE(mailbox().openMessage);
    EXPECT_EQ(home->contentKey(), QStringLiteral("list"));
}

// The page is a bare widget with no home above it, so compose appears in an overlay route on the
// page. At 719 the form starts at x 0 and fills the width; at 720 it starts at 296 and is 424
// wide. Both start at y 60 and are 640 high.
TEST_F(MailHomeScreenTest, ComposeOutsideTheHomeOpensOverTheWindowBesideWhereTheSidebarIs) {
    for (const auto& [width, left] : {std::pair{719, 0}, std::pair{720, 296}}) {
        SCOPED_TRACE(width);
        QWidget page;
        page.resize(width, 700);
        page.show();
        QFuture<void> composing = openComposeWindow(&page, {});
        auto* route = page.findChild<OverlayRoute*>(QStringLiteral("dialog-route"));
        ASSERT_TRUE(route);
        EXPECT_FALSE(route->isDismissible());
        auto* form = route->findChild<QWidget*>(QStringLiteral("compose-screen"));
        ASSERT_TRUE(form);
        EXPECT_EQ(form->geometry(), QRect(left, 60, width - left, 700 - 60));
        EXPECT_FALSE(composing.isFinished());
        form->findChild<QAbstractButton*>(QStringLiteral("compose-close"))->click();
        EXPECT_TRUE(composing.isFinished());
    }
}

TEST_F(MailHomeScreenTest, TheBusyBarAndTheStatusTimerFollowTheMailboxAndTheApp) {
    MailBusyOverlay* busy = home->busyOverlay();
    mailbox().mailboxLoading = true;
    mailbox().notify();
    EXPECT_TRUE(busy->bar()->isVisible());
    EXPECT_EQ(busy->bar()->geometry(), QRect(0, 0, busy->width(), MailBusyOverlay::kBarHeight));
    // The bar lies over the top edge of the home, so mouse events have to pass through it to the
    // widgets below.
    EXPECT_TRUE(busy->bar()->testAttribute(Qt::WA_TransparentForMouseEvents));
    mailbox().mailboxLoading = false;
    mailbox().notify();
    EXPECT_FALSE(busy->bar()->isVisible());

    // Attaching started the 60 s timer; the background stops it and the home going
    // away keeps it stopped.
    ASSERT_TRUE(mailbox().statusTimer);
    // Emitting the application's signal by hand checks that the home is connected to it; the
    // return to active is passed to the handler directly.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(mailbox().statusTimer);
    home->onLifecycleChange(Qt::ApplicationActive);
    ASSERT_TRUE(mailbox().statusTimer);
    EXPECT_EQ(mailbox().statusTimer->interval(), std::chrono::milliseconds(60000));
    // The mailbox belongs to the controller and outlives the home, so the timer can still be read
    // here. Deleting the home also removes it from its parent, so the root won't delete it again.
    delete home;
    EXPECT_FALSE(mailbox().statusTimer);
}

TEST_F(MailHomeScreenTest, ARowOpensADraftInComposeAndAnyOtherMessageInTheView) {
    MailListItem draft = message(QStringLiteral("3"), QStringLiteral("작성 중인 제안서"));
    draft.bodyLoaded = true;
    draft.seen = true;
    MailFolder drafts;
    drafts.key = QStringLiteral("drafts");
    drafts.kind = MailFolderKind::drafts;
    // The kind of the current folder decides where the message goes: the same item opens in
    // compose from drafts and in the message view from the inbox.
    mailbox().currentFolder = drafts;
    mailbox().messages = {draft};

    // A body that is loading keeps the draft closed.
    mailbox().messageBodyLoading = true;
    runTask(openMessageOrDraft(home->contentPanel(), draft));
    EXPECT_FALSE(home->composeRequest());
    mailbox().messageBodyLoading = false;

    // A loaded draft needs no server: it goes to the compose form as it is.
    runTask(openMessageOrDraft(home->contentPanel(), draft));
    ASSERT_TRUE(home->composeRequest());
    ASSERT_TRUE(home->composeRequest()->draft);
    EXPECT_EQ(home->composeRequest()->draft->id, draft.id);
    EXPECT_FALSE(mailbox().openMessage);
    // Clears the request, so the empty request checked after the inbox step can't be confused with
    // this one.
    home->closeCompose();

    MailFolder inbox;
    inbox.key = QStringLiteral("inbox");
    inbox.kind = MailFolderKind::inbox;
    mailbox().currentFolder = inbox;
    runTask(openMessageOrDraft(home->contentPanel(), draft));
    EXPECT_FALSE(home->composeRequest());
    ASSERT_TRUE(mailbox().openMessage);
    EXPECT_EQ(home->contentKey(), QStringLiteral("message"));
}
