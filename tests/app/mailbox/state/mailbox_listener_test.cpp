/*
 * Runs the mailbox state against a real Dovecot account and an emulated sign-in service, with
 * popups recorded instead of displayed. One test follows an arriving mail from the listener to the
 * popup and the list, then stops the watch and checks for silence. The other follows a clicked
 * notification to the opened message. Both need the session token and signedIn set and the account
 * connected before mail can be read.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "core/app_controller.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "notify/notification_state.h"
#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/notification_popup_recorder.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// New mail from the listener's own connection to the controller's notification and list.
TEST(MailboxListener, AnArrivalNotifiesOnceAndRefreshesTheInboxUntilTheWatchStops) {
    ASSERT_TRUE(BuildSettings::installTrustedCertificates());
    // Locals are destroyed in reverse order, so the controller goes first, while the recorder,
    // account and emulator it works with still exist.
    NotificationPopupRecorder popup;
    DovecotAccount dovecot = DovecotAccount::create(QStringLiteral("watch"));
    EmulatorControl emulator;
    AppController controller;
    controller.initDefaults();
    controller.sessionToken = emulator.openSession(dovecot.account.address);
    controller.signedIn = true;
    // Answers that the window is not in front, so the outcome does not depend on the desktop the
    // test runs on.
    controller.state<NotificationState>().mainWindowFocused = [] { return false; };
    MailboxState& mailbox = controller.state<MailboxState>();
    runTask(
        controller.mailSession->connectAccount(dovecot.account.address, dovecot.account.password));
    runTask(mailbox.loadInitialMailbox());
    // Starting from an empty list means that the single message awaited below can only be the new
    // arrival.
    ASSERT_TRUE(mailbox.messages.isEmpty());

    ASSERT_TRUE(runTask(mailbox.enableNewMailNotifications(true)));
    ASSERT_TRUE(controller.mailSession->isIncomingMailListenerRunning());
    // The mail is added through the fixture's own client, not the controller's session, so the
    // controller has to learn of it from the server.
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("도착")));
    // The popup count is read as soon as the list has grown, so the popup must have been shown by
    // then.
    ASSERT_TRUE(waitUntil([&] { return mailbox.messages.size() == 1; }, 5s));
    EXPECT_EQ(popup.shows, 1);
    EXPECT_EQ(popup.lastShow->arguments.at("subject").toText(), "도착");
    EXPECT_EQ(popup.lastShow->arguments.at("mailbox").toText(),
              dovecot.account.address.toLower().toStdString());

    // Stopping takes effect with a delay. The next mail is added only after the listener has
    // ended, or it might still be announced.
    mailbox.stopMailWatch();
    EXPECT_TRUE(
        waitUntil([&] { return !controller.mailSession->isIncomingMailListenerRunning(); }));
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("조용히")));
    // The condition never holds, so this waits the full 500 ms and gives an unwanted popup time to
    // appear.
    waitUntil([] { return false; }, 500ms);
    EXPECT_EQ(popup.shows, 1);
    EXPECT_EQ(mailbox.messages.size(), 1);
}

} // namespace

namespace {

TEST(MailboxListener, AClickedNotificationOpensItsMessageInTheInboxOfItsOwnAccountOnly) {
    ASSERT_TRUE(BuildSettings::installTrustedCertificates());
    DovecotAccount dovecot = DovecotAccount::create(QStringLiteral("open"));
    // Two mails are stored so that the target, the older one, is not simply the newest in the
    // list.
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("첫째")));
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("둘째")));
    EmulatorControl emulator;
    AppController controller;
    controller.initDefaults();
    MailboxState& mailbox = controller.state<MailboxState>();
    MailNotificationPayload payload;
    // Upper case on purpose: the account has to match whatever the letter case of the address.
    payload.mailbox = dovecot.account.address.toUpper();

    // Before sign-in the click waits.
    runTask(mailbox.openFromNotification(payload));
    ASSERT_TRUE(mailbox.pendingNotificationTarget.has_value());

    controller.sessionToken = emulator.openSession(dovecot.account.address);
    controller.signedIn = true;
    runTask(
        controller.mailSession->connectAccount(dovecot.account.address, dovecot.account.password));
    MailFolder inbox;
    for (const MailFolder& folder : runTask(controller.mailSession->listFolders())) {
        if (folder.kind == MailFolderKind::inbox)
            inbox = folder;
    }
    const QList<MailListItem> page =
        runTask(controller.mailSession->fetchMessagePage(inbox, 50, 1));
    ASSERT_EQ(page.size(), 2);
    // Pages run newest first, so the last entry is the mail stored first, 첫째.
    payload.remoteUid = page.last().id;
    // Leaves a search and a later page behind, so that the checks below can show both being reset.
    mailbox.searchQuery = QStringLiteral("무엇");
    mailbox.page = 3;

    MailNotificationPayload stranger = payload;
    stranger.mailbox = QStringLiteral("someone@else.test");
    runTask(mailbox.openFromNotification(stranger));
    // The generation counts navigations. Still 0 means that a click meant for another account
    // moved nothing.
    EXPECT_EQ(mailbox.navigationGeneration, 0);

    runTask(mailbox.openFromNotification(payload));
    EXPECT_EQ(mailbox.navigationGeneration, 1);
    ASSERT_TRUE(mailbox.openMessage.has_value());
    EXPECT_EQ(mailbox.openMessage->subject, QStringLiteral("첫째"));
    EXPECT_EQ(mailbox.currentFolder->kind, MailFolderKind::inbox);
    EXPECT_TRUE(mailbox.searchQuery.isEmpty());
    EXPECT_EQ(mailbox.page, 1);
    EXPECT_FALSE(mailbox.mailboxLoading);
}

} // namespace
