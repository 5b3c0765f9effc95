/*
 * Runs moves to trash and spam, undo and permanent deletion on a real mailbox, and compares the
 * controller's list, counts and texts with what the server holds. The fixture signs a controller
 * in on an inbox of three messages, and a second IMAP client looks at the same account from
 * outside. A test scripts how the emulator's move jobs end before it starts a move, since the
 * script has to be there when the job is made. It then drives the move's task to its end, and
 * waits separately for the background poller to report the job through the controller's notice or
 * error text.
 */
#include <chrono>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/session/mail_message_handle.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/mailbox_snapshot.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// Moves of a signed-in controller through the emulator's move jobs, which really move
// the messages in Dovecot; the clock is manual, so that polls take no real time.
class MailboxMoveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    void SetUp() override {
        dovecot = DovecotAccount::create(QStringLiteral("moves"));
        for (const char* subject : {"첫째", "둘째", "셋째"})
            runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage(subject)));
        runTask(dovecot.client->select(QStringLiteral("INBOX")));
        // One flagged message gives the snapshots something to lose: a move and its undo have to
        // bring the flag back along with the message.
        runTask(dovecot.client->store(mail::imap::SequenceSet::single(2),
                                      mail::imap::ImapClient::StoreMode::Add,
                                      {QByteArrayLiteral("\\Flagged")}));
        token = emulator.openSession(address());
        controller.initDefaults();
        controller.sessionToken = token;
        controller.signedIn = true;
        runTask(controller.mailSession->connectAccount(address(), dovecot.account.password));
        runTask(mailbox.loadInitialMailbox());
        // The tests take index 1 as the inbox throughout. If the folder order changes, the fatal
        // assertion below fails in SetUp, and GoogleTest then skips the test body.
        runTask(mailbox.selectFolder(mailbox.folders[1]));
        ASSERT_EQ(mailbox.currentFolder->kind, MailFolderKind::inbox);
        // A refresh still running in the background could change the folder counts while a test
        // compares them.
        ASSERT_TRUE(waitUntil([&] { return !mailbox.folderStatusRefreshRunning; }));
        ASSERT_EQ(mailbox.messages.size(), 3);
    }

    QString address() const { return dovecot.account.address; }

    // Runs the task while moving the manual clock on until it ends.
    template <typename T>
    void drive(QCoro::Task<T> task, std::chrono::milliseconds step = 100ms) {
        // Shared with the detached coroutine, which may still be running when the rounds below are
        // used up and this function has returned.
        auto done = std::make_shared<bool>(false);
        // The task and the flag go in as parameters, not captures: the lambda object is gone at
        // the end of this statement, while the coroutine keeps its parameters in its own frame.
        startDetached(
            [](QCoro::Task<T> inner, std::shared_ptr<bool> flag) -> QCoro::Task<> {
                // An exception from the inner task skips the next line, so the flag stays false
                // and the assertion at the end of drive fails.
                co_await std::move(inner);
                *flag = true;
            }(std::move(task), done),
            QStringLiteral("test"));
        // With the default step this allows 5000 x 100 ms, or 500 s of manual time, for about 10 s
        // of real waiting.
        for (int round = 0; round < 5000 && !*done; ++round) {
            clock.advance(step);
            // The condition never holds, so this spends the full 2 ms letting the work woken by
            // the clock proceed.
            waitUntil([] { return false; }, 2ms);
        }
        // A fatal assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(*done);
    }

    // Moves the clock on until the condition holds.
    void advanceUntil(const std::function<bool()>& condition) {
        // The condition is tested before the clock moves, so one that already holds costs no
        // manual time. The limit is 5000 x 400 ms, or 2000 s.
        for (int round = 0; round < 5000 && !condition(); ++round) {
            clock.advance(400ms);
            waitUntil(condition, 5ms);
        }
        ASSERT_TRUE(condition());
    }
    // Until the job's poller has told how it ended.
    void waitForJobEnd() {
        // The notice of this moment is the one to differ from, so call this before the end is
        // reported. An error text left from earlier would end the wait at once.
        const std::optional<QString> notice = controller.noticeText;
        advanceUntil([&] { return controller.noticeText != notice || controller.errorText; });
    }

    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // controller and outlives it. The mailbox reference has to follow the controller it is taken
    // from.
    ManualClock clock;
    DovecotAccount dovecot;
    EmulatorControl emulator;
    QString token;
    AppController controller;
    MailboxState& mailbox = controller.state<MailboxState>();
};

} // namespace

TEST_F(MailboxMoveTest, AnUndoLeavesTheServerAsBeforeWhileTheJobRunsAndAfterItEnded) {
    // With 50 pending polls the undo meets a job still running; with 0 the job ends first. The
    // second round starts from what the first undo left, so it also needs that state to be whole.
    for (const int pendingPolls : {50, 0}) {
        SCOPED_TRACE(pendingPolls);
        const MailboxSnapshot before = snapshotMailbox(*dovecot.client);
        emulator.scriptMoveJobs(address(), Json::array({{{"pendingPolls", pendingPolls},
                                                         {"processingPolls", 1},
                                                         {"outcome", "completed"}}}));
        mailbox.selectedIds = {mailbox.messages[0].id, mailbox.messages[1].id};
        mailbox.openMessage = mailbox.messages[0];
        const int unread = mailbox.folders[1].unreadCount;
        drive(mailbox.moveSelectionToTrash());
        EXPECT_EQ(controller.noticeText,
                  QStringLiteral("선택한 메일을 휴지통으로 이동하고 있습니다."));
        ASSERT_TRUE(mailbox.lastMoveUndo);
        EXPECT_EQ(mailbox.messages.size(), 1);
        EXPECT_FALSE(mailbox.openMessage);
        // Both moved messages were unread, so the inbox loses two at once, before the job has
        // ended.
        EXPECT_EQ(mailbox.folders[1].unreadCount, unread - 2);
        // The second round expects 2 again, not 4, so the first undo must have taken its two
        // messages off this count.
        EXPECT_EQ(mailbox.trashFolder()->messageCount, 2);
        if (pendingPolls == 0) {
            waitForJobEnd();
            EXPECT_EQ(controller.noticeText,
                      QStringLiteral("선택한 메일을 휴지통(으)로 이동했습니다."));
            EXPECT_EQ(snapshotMailbox(*dovecot.client).at(QStringLiteral("Trash")).size(), 2u);
        }

        drive(mailbox.undoLastMove());
        EXPECT_EQ(controller.noticeText, QStringLiteral("메일 작업을 실행 취소했습니다."));
        EXPECT_FALSE(controller.errorText);
        EXPECT_FALSE(mailbox.lastMoveUndo || mailbox.undoRunning);
        EXPECT_EQ(mailbox.messages.size(), 3);
        EXPECT_EQ(snapshotMailbox(*dovecot.client), before) << "same messages, flags kept";
        // The poller of a job undone while it ran ends without a word.
        if (pendingPolls > 0) {
            // The id of the undone job stays in this set until its poller stops, which makes the
            // empty set the sign to look at the notice once more.
            advanceUntil([&] { return mailbox.undoneMoveJobIds.isEmpty(); });
            EXPECT_EQ(controller.noticeText, QStringLiteral("메일 작업을 실행 취소했습니다."));
        }
    }
}

TEST_F(MailboxMoveTest, AJobThatFailsOrNeverEndsGivesTheListBackFromTheServer) {
    // The jobs take these entries in order: the move to spam gets the failure, the later move of
    // one message gets the job without an end.
    emulator.scriptMoveJobs(address(), Json::array({{{"pendingPolls", 1}, {"outcome", "failed"}},
                                                    {{"outcome", "never"}}}));
    const MailboxSnapshot before = snapshotMailbox(*dovecot.client);
    const MailFolder spam = *mailbox.spamFolder();
    mailbox.selectedIds = {mailbox.messages[2].id};
    drive(mailbox.moveSelectionToSpam());
    EXPECT_EQ(mailbox.messages.size(), 2);
    waitForJobEnd();
    EXPECT_EQ(controller.errorText,
              QStringLiteral("메일 이동을 완료하지 못해 현재 서버 상태로 목록을 복구했습니다. 다시 "
                             "시도해주세요."));
    EXPECT_EQ(mailbox.messages.size(), 3);
    EXPECT_EQ(snapshotMailbox(*dovecot.client), before);

    // Without this reset the next waitForJobEnd would return at once on the old error.
    controller.errorText.reset();
    MailboxState::MoveOptions one;
    one.message = mailbox.messages[0];
    drive(mailbox.moveMessages(spam, one));
    // The job never ends, so the clock runs until the poller gives up by itself. The message must
    // then leave the in-flight set, or it would stay filtered out of fetched lists.
    waitForJobEnd();
    EXPECT_EQ(controller.errorText,
              QStringLiteral("메일 이동 상태 확인이 지연되고 있습니다. 새로고침해주세요."));
    EXPECT_TRUE(mailbox.inFlightMessageIds.isEmpty());
}

TEST_F(MailboxMoveTest, TrashToTrashIsPermanentWithoutUndo) {
    const MailFolder trash = *mailbox.trashFolder();
    MailboxState::MoveOptions one;
    one.message = mailbox.messages[0];
    // This move only puts one message into Trash, so that the next one has Trash as both source
    // and target.
    drive(mailbox.moveMessages(trash, one));
    waitForJobEnd();
    runTask(mailbox.selectFolder(*mailbox.trashFolder()));
    ASSERT_EQ(mailbox.messages.size(), 1);
    emulator.scriptMoveJobs(address(), Json::array({{{"outcome", "completed"}}}));
    mailbox.selectedIds = {mailbox.messages[0].id};
    const int trashCount = mailbox.currentFolder->messageCount;
    drive(mailbox.moveSelectionToTrash());
    EXPECT_EQ(controller.noticeText, QStringLiteral("선택한 메일을 영구 삭제하고 있습니다."));
    EXPECT_FALSE(mailbox.lastMoveUndo);
    // An ordinary move adds to the target's count what it takes from the source; here both are the
    // same folder, and only the subtraction may happen.
    EXPECT_EQ(mailbox.currentFolder->messageCount, trashCount - 1) << "nothing added back";
    waitForJobEnd();
    EXPECT_EQ(controller.noticeText, QStringLiteral("선택한 메일을 영구 삭제했습니다."));
    EXPECT_EQ(runTask(dovecot.client->status(QStringLiteral("Trash"))).messages, 0u);

    // A message whose id is no UID cannot be moved through the web API.
    runTask(mailbox.selectFolder(mailbox.folders[1]));
    MailListItem odd = mailbox.messages[0];
    odd.id = QStringLiteral("x");
    mailbox.messages.append(odd);
    one.message = odd;
    drive(mailbox.moveMessages(trash, one));
    EXPECT_EQ(
        controller.errorText,
        QStringLiteral("메일 식별 정보를 확인하지 못했습니다. 새로고침 후 다시 시도해주세요."));
    // Two messages were left in the inbox and the odd one was added by hand. The server does not
    // know it, so a count of 3 means the list was put back from memory, not read again.
    EXPECT_EQ(mailbox.messages.size(), 3) << "the list is back";
}

TEST_F(MailboxMoveTest, ADeleteThatFailsPartWayReadsTheListAgainAndSaysHowManyWent) {
    // Without a web session the mail server deletes directly.
    runTask(dovecot.client->select(QStringLiteral("INBOX")));
    runTask(dovecot.client->move(mail::imap::SequenceSet::of({1, 2}), QStringLiteral("Trash")));
    runTask(mailbox.selectFolder(*mailbox.trashFolder()));
    ASSERT_EQ(mailbox.messages.size(), 2);
    controller.sessionToken.clear();
    // The second names a mailbox that is gone, so its part fails after the first is done.
    MailMessageHandle elsewhere = *mailbox.messages[1].message;
    elsewhere.mailbox = QStringLiteral("Gone");
    // The handle is shared and const, so the row gets a changed copy instead of an edit in place.
    mailbox.messages[1].message = std::make_shared<const MailMessageHandle>(elsewhere);
    mailbox.selectedIds = {mailbox.messages[0].id, mailbox.messages[1].id};

    drive(mailbox.moveSelectionToTrash());
    EXPECT_EQ(controller.errorText, QStringLiteral("메일 2개 중 1개만 삭제했습니다."));
    EXPECT_EQ(runTask(dovecot.client->status(QStringLiteral("Trash"))).messages, 1u);
    ASSERT_EQ(mailbox.messages.size(), 1) << "as the server has it, not as before the delete";
    // The row was given the mailbox Gone above; finding Trash here shows that it was read anew
    // from the server.
    EXPECT_EQ(mailbox.messages[0].message->mailbox, QStringLiteral("Trash"));
    EXPECT_EQ(mailbox.currentFolder->messageCount, 1);
    EXPECT_TRUE(mailbox.selectedIds.isEmpty());
    EXPECT_TRUE(mailbox.inFlightMessageIds.isEmpty());
}
