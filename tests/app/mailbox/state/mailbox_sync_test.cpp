/*
 * Runs MailboxState inside a real AppController against a Dovecot account and an emulated web API,
 * and checks how it merges the two sources and handles replies that arrive late. A typical test
 * seeds messages and emulator overrides, creates a ManualClock, loads the mailbox and then
 * advances the clock to release delayed work. Work started in the background is awaited with
 * waitUntil, and direct calls are run to completion with runTask. Changes made by "another client"
 * go through the fixture's own IMAP connection, which also reads back what really reached the
 * server. The last test stands outside the fixture and uses scripted servers, because it needs a
 * login that succeeds once and is then refused.
 */
#include <chrono>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "base/app_preferences.h"
#include "base/build_settings.h"
#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/scoped_environment.h"
#include "support/scripted_server.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// A signed-in controller over a fresh account: its mailbox in Dovecot, read by the
// session under test and by the emulator's web API, and a connection of the test's own.
class MailboxSyncTest : public ::testing::Test {
protected:
    // Installed once for the suite, before SetUp opens a connection. The test outside this fixture
    // has to make the same call itself.
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    // Signs in without the login screen: the token and the flag are set by hand, and only the IMAP
    // connection goes through the session service. The emulator session is opened for the Dovecot
    // address, so both sources describe one account.
    void SetUp() override {
        dovecot = DovecotAccount::create(QStringLiteral("mbox"));
        token = emulator.openSession(address());
        controller.initDefaults();
        controller.sessionToken = token;
        controller.signedIn = true;
        runTask(controller.mailSession->connectAccount(address(), dovecot.account.password));
    }

    QString address() const { return dovecot.account.address; }

    QStringList serverMailboxes() {
        QStringList names;
        for (const auto& mailbox : runTask(dovecot.client->listMailboxes(QStringLiteral("*"))))
            names.append(mailbox.name);
        return names;
    }

    // The result points into mailbox.folders and is valid only until that list is replaced or
    // changed, so look it up again, or copy the folder, after a step that refreshes folders. Null
    // means that no folder has this display name.
    const MailFolder* folderNamed(const QString& name) const {
        for (const MailFolder& folder : mailbox.folders) {
            if (folder.displayName == name)
                return &folder;
        }
        return nullptr;
    }

    static QStringList idsOf(const QList<MailListItem>& items) {
        QStringList ids;
        for (const MailListItem& item : items)
            ids.append(item.id);
        return ids;
    }

    // Counts only requests that carry this test's token. The log is cumulative, so callers compare
    // against an earlier count instead of expecting a fixed number.
    size_t summaryRequests() {
        return emulator.requests(QStringLiteral("/api/mailbox"), token).size();
    }

    DovecotAccount dovecot;
    EmulatorControl emulator;
    QString token;
    AppController controller;
    // Must stay declared after controller: members are initialized in declaration order, and this
    // reference is obtained from it.
    MailboxState& mailbox = controller.state<MailboxState>();
};

} // namespace

TEST_F(MailboxSyncTest, FirstLoadTakesTheWebApiCountsAndPreviewsThenReconciles) {
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("처음")));
    const quint32 second =
        runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("둘째"))).uid;
    // The overrides make the web API disagree with Dovecot, so each expectation shows which source
    // won. Two messages can't give 7 unread on the server, and only the second message gets a
    // snippet of its own.
    emulator.overrideUnreadCount(address(), QStringLiteral("inbox"), 7);
    emulator.overrideSnippet(address(), QStringLiteral("all"), second,
                             QStringLiteral("웹에서 온 미리보기"));
    // One folder is known only to the web API and the other only to the mail server, so the
    // reconcile has work to do in both directions.
    emulator.addOneSidedFolder(address(), QStringLiteral("웹전용"), QStringLiteral("webApi"), 3, 1);
    emulator.addOneSidedFolder(address(), QStringLiteral("서버전용"), QStringLiteral("mailServer"));

    // Created before the load, so the folder refresh which the load schedules stays pending until
    // the test advances the clock. The expectations up to that point therefore see the state
    // before the reconcile.
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    ASSERT_TRUE(mailbox.currentFolder);
    EXPECT_EQ(mailbox.currentFolder->kind, MailFolderKind::all);
    EXPECT_FALSE(mailbox.mailboxLoading);
    ASSERT_EQ(mailbox.messages.size(), 2);
    // The list runs newest first, so index 0 is the second append, the one with the overridden
    // snippet. The first message has no override and shows the text of its own body.
    EXPECT_EQ(mailbox.messages[0].preview, QStringLiteral("웹에서 온 미리보기"));
    EXPECT_EQ(mailbox.messages[1].preview, QStringLiteral("Hello."));
    EXPECT_EQ(mailbox.reportedFolderTotal, 2);
    EXPECT_FALSE(folderNamed(QStringLiteral("웹전용"))) << "the server's list until reconciled";

    // Attached after the load, so the count starts at zero and a signal can only come from what
    // follows.
    QSignalSpy changes(&mailbox, &MailboxState::changed);
    clock.advance(2s);
    ASSERT_TRUE(waitUntil([&] { return changes.count() > 0; }));
    const MailFolder* web = folderNamed(QStringLiteral("웹전용"));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->key, QStringLiteral("custom__웹전용"));
    // Reconciling writes to both sides: the web-only folder now exists in Dovecot, and the
    // emulator no longer lists any folder as unregistered.
    EXPECT_TRUE(serverMailboxes().contains(QStringLiteral("웹전용")));
    const Json state = emulator.mailbox(address());
    EXPECT_TRUE(state["unregisteredFolders"].empty()) << state.dump();
    EXPECT_TRUE(folderNamed(QStringLiteral("서버전용")));
    EXPECT_EQ(mailbox.folders[1].kind, MailFolderKind::inbox);
    EXPECT_EQ(mailbox.folders[1].unreadCount, 7) << "the web API's count, not the server's";
    EXPECT_EQ(mailbox.currentFolder->key, QStringLiteral("__all__"));
    EXPECT_TRUE(mailbox.quotaBytes || mailbox.quotaUnlimited);
}

TEST_F(MailboxSyncTest, OnlyTheLatestBackgroundRefreshWrites) {
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    const size_t before = summaryRequests();
    const int generation = controller.sessionGeneration;
    // The load scheduled a refresh due at 2 s. Scheduling again at 1 s moves it to 3 s, so at 2.5
    // s there is still no request; the next 500 ms reach 3 s and start it.
    clock.advance(1s);
    mailbox.scheduleBackgroundFolderRefresh();
    QSignalSpy changes(&mailbox, &MailboxState::changed);
    clock.advance(1500ms);
    EXPECT_EQ(summaryRequests(), before) << "the first schedule was superseded";

    // A schedule made while the refresh runs drops that refresh's result.
    clock.advance(500ms);
    mailbox.scheduleBackgroundFolderRefresh();
    ASSERT_TRUE(waitUntil([&] { return summaryRequests() > before; }));
    // The predicate is never true, so this is a plain 300 ms wait whose result is ignored. It
    // gives the superseded reply time to arrive, without which the zero count below would prove
    // little.
    waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(changes.count(), 0);
    // One step for each of the two schedules made since the value was read. The refresh that ran
    // in between compares as outdated and publishes nothing.
    EXPECT_EQ(controller.sessionGeneration, generation + 2);
    clock.advance(2s);
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
}

TEST_F(MailboxSyncTest, AFailingWebApiLeavesTheServersFolders) {
    emulator.addOneSidedFolder(address(), QStringLiteral("웹전용"), QStringLiteral("webApi"));
    // The fault is tied to this token and to the summary path. IMAP keeps working, so
    // synchronizeFolders still returns a list, just without the folder that only the web API
    // knows.
    emulator.addFault({{"path", "/api/mailbox"}, {"status", 500}, {"token", token.toStdString()}});
    const QList<MailFolder> folders = runTask(mailbox.synchronizeFolders());
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders[0].kind, MailFolderKind::all);
    for (const MailFolder& folder : folders)
        EXPECT_NE(folder.displayName, QStringLiteral("웹전용"));
}

TEST_F(MailboxSyncTest, PagesStepBackWhenTheShownPageEmpties) {
    QList<quint32> uids;
    for (int n = 1; n <= 12; ++n)
        uids.append(runTask(dovecot.client->append(QStringLiteral("INBOX"),
                                                   simpleMessage(QStringLiteral("메일 %1").arg(n))))
                        .uid);
    ManualClock clock;
    // There is no loadInitialMailbox here: changing the page size loads the first page by itself.
    // With 12 messages at 10 a page, page 1 holds numbers 12 to 3 and page 2 holds 2 and 1, which
    // are uids[1] and uids[0].
    runTask(mailbox.setPageSize(10));
    ASSERT_EQ(mailbox.messages.size(), 10) << "the user's refresh loads the first page";
    EXPECT_EQ(controller.noticeText, QStringLiteral("메일함을 새로고침했습니다."));
    runTask(mailbox.goToPage(2));
    ASSERT_EQ(mailbox.page, 2);
    ASSERT_EQ(idsOf(mailbox.messages),
              (QStringList{QString::number(uids[1]), QString::number(uids[0])}));
    mailbox.openMessage = mailbox.messages[0];

    // Another client takes the two oldest away: the page comes back empty.
    runTask(dovecot.client->createMailbox(QStringLiteral("Elsewhere")));
    // IMAP MOVE acts on the mailbox selected on its connection, so INBOX has to be selected before
    // the UIDs mean anything.
    runTask(dovecot.client->select(QStringLiteral("INBOX")));
    runTask(dovecot.client->move(mail::imap::SequenceSet::of({uids[0], uids[1]}),
                                 QStringLiteral("Elsewhere")));
    // The silent refresh empties the list and closes the open message but doesn't change the page.
    // Stepping back is left to reloadCurrentPage: 10 messages at 10 a page leave only page 1.
    runTask(mailbox.refreshCurrentFolderSilently());
    EXPECT_TRUE(mailbox.messages.isEmpty());
    EXPECT_FALSE(mailbox.openMessage) << "its message left the page";
    runTask(mailbox.reloadCurrentPage());
    EXPECT_EQ(mailbox.page, 1);
    EXPECT_EQ(mailbox.messages.size(), 10);
    EXPECT_EQ(mailbox.reportedFolderTotal, 10);

    // Selecting the shown folder with messages does nothing; another folder loads.
    const MailFolder shown = *mailbox.currentFolder;
    mailbox.page = 1;
    QSignalSpy changes(&mailbox, &MailboxState::changed);
    runTask(mailbox.selectFolder(shown));
    EXPECT_EQ(changes.count(), 0);
    const MailFolder* elsewhere = nullptr;
    runTask(mailbox.refreshMailbox());
    // Takes the list straight from the session, so the folder made on the other connection is
    // present without waiting for a background refresh. The lookup has to follow, because it
    // points into the new list.
    mailbox.folders = runTask(controller.mailSession->listFolders());
    elsewhere = folderNamed(QStringLiteral("Elsewhere"));
    ASSERT_TRUE(elsewhere);
    runTask(mailbox.selectFolder(*elsewhere));
    EXPECT_EQ(mailbox.messages.size(), 2);
    EXPECT_EQ(mailbox.currentFolder->key, QStringLiteral("Elsewhere"));
}

TEST_F(MailboxSyncTest, AFolderChosenWhileTheFoldersReconcileStaysShown) {
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("하나")));
    emulator.addOneSidedFolder(address(), QStringLiteral("웹전용"), QStringLiteral("webApi"), 1, 0);
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    ASSERT_EQ(mailbox.currentFolder->kind, MailFolderKind::all);
    // The reconcile starts and waits on the network; the user picks the inbox meanwhile.
    clock.advance(2s);
    // Index 0 is the all-mail folder and index 1 the inbox, an order that other tests here rely on
    // too.
    runTask(mailbox.selectFolder(mailbox.folders[1]));
    // The web-only folder appears when the reconcile has written its result. Checking the current
    // folder earlier would pass even if the reconcile were about to overwrite the choice.
    ASSERT_TRUE(waitUntil([&] { return folderNamed(QStringLiteral("웹전용")) != nullptr; }));
    ASSERT_TRUE(mailbox.currentFolder);
    EXPECT_EQ(mailbox.currentFolder->kind, MailFolderKind::inbox);
    EXPECT_EQ(mailbox.messages.size(), 1);
}

TEST_F(MailboxSyncTest, StatusRefreshDropsRepliesRacingAMoveAndReloadsAChangedFolder) {
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("하나")));
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    // The service tells a change of a folder it has a mailbox for; all mail has none.
    runTask(mailbox.selectFolder(mailbox.folders[1]));
    // Lets a status refresh that is already running finish, so it can neither overlap the one
    // called below nor pick up the override set next.
    ASSERT_TRUE(waitUntil([&] { return !mailbox.folderStatusRefreshRunning; }));
    ASSERT_EQ(mailbox.messages.size(), 1);
    emulator.overrideUnreadCount(address(), QStringLiteral("inbox"), 5);

    // No move is really issued. Filling the set by hand gives the refresh the state it would meet
    // during one, and the overridden 5 shows whether the reply was applied.
    mailbox.inFlightMessageIds = {QStringLiteral("1")};
    runTask(mailbox.refreshFolderStatus());
    EXPECT_NE(mailbox.folders[1].unreadCount, 5) << "stale counts would undo the move";
    // The flag has to clear even when the reply is dropped, since callers wait on it to learn that
    // no refresh is running.
    EXPECT_FALSE(mailbox.folderStatusRefreshRunning);

    mailbox.inFlightMessageIds.clear();
    // The append makes the folder differ from what is shown. The same refresh now applies the
    // count of 5 and also reloads the list, which grows from 1 to 2 messages.
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("둘")));
    runTask(mailbox.refreshFolderStatus());
    EXPECT_EQ(mailbox.folders[1].unreadCount, 5);
    EXPECT_EQ(mailbox.folders[0].unreadCount, 5) << "all mail shows the inbox's counts";
    EXPECT_EQ(mailbox.messages.size(), 2) << "the service said the folder changed";
}

TEST_F(MailboxSyncTest, FullSyncIsThrottledWithinASecond) {
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    const QString path = QStringLiteral("/api/mailbox/sync-all");
    // The service refuses a second sync within a minute of the first.
    emulator.throttleSyncAll(address(), 60000, QStringLiteral("잠시 후 다시 시도해주세요."));
    runTask(mailbox.fullMailboxSync());
    EXPECT_EQ(emulator.requests(path, token).size(), 1u);
    // At 999 ms the client's own limit swallows the call: no request and no error. One millisecond
    // later the limit is over, so a second request goes out, and it is the service's longer window
    // that refuses it and supplies the error text.
    clock.advance(999ms);
    runTask(mailbox.fullMailboxSync());
    EXPECT_EQ(emulator.requests(path, token).size(), 1u);
    EXPECT_FALSE(controller.errorText);

    clock.advance(1ms);
    runTask(mailbox.fullMailboxSync());
    EXPECT_EQ(emulator.requests(path, token).size(), 2u);
    EXPECT_EQ(controller.errorText, QStringLiteral("잠시 후 다시 시도해주세요."));
    EXPECT_FALSE(mailbox.fullSyncRunning);
}

TEST_F(MailboxSyncTest, MarksAndBodiesReachTheServerAndLateBodiesStayWhereTheyBelong) {
    for (const char* subject : {"가", "나", "다"})
        runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage(subject)));
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    runTask(mailbox.selectFolder(mailbox.folders[1]));
    ASSERT_TRUE(waitUntil([&] { return !mailbox.folderStatusRefreshRunning; }));
    ASSERT_EQ(mailbox.messages.size(), 3);
    // Reads the flags from Dovecot over the test's own connection, so a mark that only changed
    // local state would be noticed. Message ids are IMAP UIDs written as decimal text, hence the
    // conversion; front() requires that the message still exists in INBOX.
    const auto flagsOf = [&](const QString& id) {
        runTask(dovecot.client->select(QStringLiteral("INBOX")));
        mail::imap::FetchRequest request;
        request.flags = true;
        return *runTask(
                    dovecot.client->fetch(mail::imap::SequenceSet::single(id.toUInt()), request))
                    .front()
                    .flags;
    };

    // A copy that keeps the id and the flags from before the toggles. The read toggle below is
    // given the list's current item instead, and takes the unread count from 3 to 2.
    const MailListItem first = mailbox.messages[0];
    runTask(mailbox.toggleFlagged(first));
    EXPECT_TRUE(mailbox.messages[0].flagged);
    EXPECT_TRUE(flagsOf(first.id).contains("\\Flagged"));
    runTask(mailbox.toggleRead(mailbox.messages[0]));
    EXPECT_TRUE(flagsOf(first.id).contains("\\Seen"));
    EXPECT_EQ(mailbox.currentFolder->unreadCount, 2);

    // Two bodies load one after the other; the user has moved on to a third message.
    const MailListItem second = mailbox.messages[1];
    const MailListItem third = mailbox.messages[2];
    // Stays empty if the moment between the two loads was never seen, which the final comparison
    // with true also rejects. The handler finds that moment by index, so the list must keep its
    // order while the bodies load.
    std::optional<bool> loadingBetween;
    QObject::connect(&mailbox, &MailboxState::changed, &mailbox, [&] {
        if (mailbox.messages[1].bodyLoaded && !mailbox.messages[2].bodyLoaded)
            loadingBetween = mailbox.messageBodyLoading;
    });
    bool bothDone = false;
    // The coroutine lambda captures nothing and takes its data as parameters. Parameters are
    // copied into the coroutine frame, while captures would live in the temporary closure, which
    // is gone once this statement ends. The flag's address must stay valid until it is written, so
    // the test waits for it below.
    startDetached(
        [](MailboxState* state, MailListItem a, MailListItem b, bool* done) -> QCoro::Task<> {
            // A QCoro task starts running when it is created, so both loads are under way before
            // the first co_await.
            QCoro::Task<> one = state->openMessageBody(a);
            QCoro::Task<> two = state->openMessageBody(b);
            co_await std::move(one);
            co_await std::move(two);
            *done = true;
        }(&mailbox, second, third, &bothDone),
        QStringLiteral("test"));
    // Marked loaded and seen by hand, to stand for a message that is already complete when the
    // user turns to it while the other two bodies are still pending.
    MailListItem elsewhere = mailbox.messages[0];
    elsewhere.bodyLoaded = true;
    elsewhere.seen = true;
    runTask(mailbox.openMessageBody(elsewhere));
    ASSERT_TRUE(waitUntil([&] { return bothDone; }));
    EXPECT_EQ(loadingBetween, true) << "the second load still ran";
    EXPECT_FALSE(mailbox.messageBodyLoading);
    EXPECT_EQ(mailbox.openMessage->id, elsewhere.id) << "the late bodies reopened nothing";
    EXPECT_TRUE(mailbox.messages[1].bodyLoaded && mailbox.messages[2].bodyLoaded);
    // Opening a body marks its message read on the server even if the user has left it by then.
    // Together with the earlier toggle that takes the unread count from 3 to 0.
    EXPECT_TRUE(flagsOf(third.id).contains("\\Seen"));
    // A status reply read before the last mark may land after it; the next one agrees.
    ASSERT_TRUE(waitUntil([&] { return !mailbox.folderStatusRefreshRunning; }));
    runTask(mailbox.refreshFolderStatus());
    EXPECT_EQ(mailbox.currentFolder->unreadCount, 0);
}

TEST_F(MailboxSyncTest, FoldersAddedAndDeletedThroughTheWebApiExistInDovecot) {
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    // Folded by hand, so that finding it expanded later can only be the work of addFolder.
    mailbox.customFoldersExpanded = false;
    EXPECT_TRUE(runTask(mailbox.addFolder(QStringLiteral("  프로젝트 "))));
    EXPECT_EQ(controller.noticeText, QStringLiteral("프로젝트 메일함을 추가했습니다."));
    EXPECT_TRUE(serverMailboxes().contains(QStringLiteral("프로젝트")));
    const MailFolder* added = folderNamed(QStringLiteral("프로젝트"));
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->mailbox) << "merged with the mail server's folder";
    EXPECT_TRUE(mailbox.customFoldersExpanded);
    // The fallback is the opposite of the expected value, so the check passes only if the
    // preference was really stored. The check at the end of the test turns both around.
    EXPECT_TRUE(AppPreferences().readBool(QStringLiteral("custom_folders_expanded"), false));

    // A blank name and a name already taken are both refused. The duplicate comes last, so its
    // message is the one left in errorText after the loop.
    for (const QString& refused : {QStringLiteral(" "), QStringLiteral("프로젝트")}) {
        EXPECT_FALSE(runTask(mailbox.addFolder(refused)));
        EXPECT_TRUE(controller.errorText);
    }
    EXPECT_EQ(controller.errorText, QStringLiteral("이미 같은 이름의 메일함이 있습니다."));

    for (int n = 1; n <= 3; ++n)
        runTask(dovecot.client->append(QStringLiteral("INBOX"),
                                       simpleMessage(QStringLiteral("받은 메일 %1").arg(n))));
    runTask(mailbox.selectFolder(*added));
    // Shown at a page that the inbox does not reach.
    mailbox.page = 4;
    // IMAP UIDs are unique only within one mailbox. If this selection outlived the folder, the
    // same id could point at an unrelated inbox message.
    mailbox.selectedIds = {QStringLiteral("1")};
    EXPECT_TRUE(runTask(mailbox.deleteFolder(*added)));
    EXPECT_EQ(mailbox.page, 1);
    EXPECT_EQ(mailbox.messages.size(), 3);
    EXPECT_TRUE(mailbox.selectedIds.isEmpty()) << "the ids were the deleted folder's";
    EXPECT_EQ(controller.noticeText, QStringLiteral("프로젝트 메일함을 삭제했습니다."));
    EXPECT_FALSE(serverMailboxes().contains(QStringLiteral("프로젝트")));
    EXPECT_FALSE(folderNamed(QStringLiteral("프로젝트")));
    EXPECT_EQ(mailbox.currentFolder->kind, MailFolderKind::inbox);
    EXPECT_FALSE(mailbox.folderBeingDeleted);

    mailbox.toggleCustomFoldersExpanded();
    EXPECT_FALSE(AppPreferences().readBool(QStringLiteral("custom_folders_expanded"), true));
}

TEST_F(MailboxSyncTest, SearchWaitsForTypingToPauseAndDropsAnswersForAnotherFolder) {
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("견적서 보내드립니다")));
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("회의 안내")));
    runTask(dovecot.client->createMailbox(QStringLiteral("Other")));
    runTask(dovecot.client->append(QStringLiteral("Other"), simpleMessage("견적서 다시")));
    ManualClock clock;
    runTask(mailbox.loadInitialMailbox());
    // Each keystroke restarts the wait. After the loop 900 ms have passed since the first key but
    // only 300 ms since the last, and the next 50 ms complete the 350 ms pause that sends the
    // search.
    for (const char* typed : {"견", "견적", "견적서"}) {
        mailbox.setSearchQuery(QString::fromUtf8(typed));
        clock.advance(300ms);
    }
    EXPECT_FALSE(mailbox.serverSearchResults) << "still typing";
    clock.advance(50ms);
    ASSERT_TRUE(waitUntil([&] { return mailbox.serverSearchResults.has_value(); }));
    // The folder Other also holds a matching message, so a single result shows that the search
    // covers the shown folder only.
    ASSERT_EQ(mailbox.serverSearchResults->size(), 1);
    EXPECT_EQ(mailbox.visibleMessages().size(), 1);

    // The answer for the inbox arrives after the user moved to Other and typed the same.
    QCoro::Task<> inInbox = mailbox.runServerSearch(QStringLiteral("견적서"));
    const MailFolder* other = folderNamed(QStringLiteral("Other"));
    ASSERT_TRUE(other);
    const MailFolder otherFolder = *other;
    // Set directly, not through selectFolder, so that nothing but the folder changes while the
    // search is pending. The query text is the same for both, so comparing the query alone could
    // not tell that the answer is stale.
    mailbox.currentFolder = otherFolder;
    mailbox.serverSearchResults.reset();
    runTask(std::move(inInbox));
    EXPECT_FALSE(mailbox.serverSearchResults) << "the inbox's answer is not Other's";
    runTask(mailbox.runServerSearch(QStringLiteral("견적서")));
    ASSERT_TRUE(mailbox.serverSearchResults);
    EXPECT_EQ(mailbox.serverSearchResults->size(), 1);
    EXPECT_EQ(mailbox.serverSearchResults->front().subject, QStringLiteral("견적서 다시"));
}

TEST(MailboxRefreshTest, APasswordRefusedOnReconnectIsWhatTheRefreshSays) {
    ASSERT_TRUE(BuildSettings::installTrustedCertificates());
    // AUTH=PLAIN is offered without SASL-IR, so the client sends the bare command, waits for the
    // "+" and then sends its credentials as one base64 line. Both scripts follow these steps.
    const QByteArray greeting = "* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n";
    ScriptedServer first;
    first.send(greeting)
        .expect("^a1 AUTHENTICATE PLAIN$", "+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 OK [CAPABILITY IMAP4rev1] in\r\n")
        .close();
    const quint16 port = first.port();
    // Has to be in place before the controller connects, and stays in force so that the reconnect
    // goes to the same port.
    const ScopedEnvironment env("BRINDLE_IMAP_PORT", QByteArray::number(port));
    AppController controller;
    controller.initDefaults();
    controller.sessionToken = QStringLiteral("web-session");
    controller.signedIn = true;
    runTask(controller.mailSession->connectAccount(QStringLiteral("me@brindle.test"),
                                                   QStringLiteral("pw")));
    // The refresh below must find the session already disconnected, or it would not need to log in
    // again.
    ASSERT_TRUE(waitUntil([&] { return !controller.mailSession->isConnected(); }));
    // The password was changed elsewhere meanwhile.
    first.QTcpServer::close();
    // The first server's listener was closed to free its port. The qualified name picks
    // QTcpServer's close over the script step of the same name.
    ScriptedServer second;
    second.send(greeting)
        .expect("^a1 AUTHENTICATE PLAIN$", "+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n");
    // Stops the listening that the server began on its own, because a QTcpServer can't listen
    // again until it is closed. It then takes over the first server's port, where the client will
    // reconnect.
    second.QTcpServer::close();
    ASSERT_TRUE(second.listen(QHostAddress::LocalHost, port));

    MailboxState& mailbox = controller.state<MailboxState>();
    // The scripts answer nothing beyond the login, so the folder is built by hand to give the
    // refresh something to reload.
    MailFolder inbox;
    inbox.key = inbox.displayName = QStringLiteral("INBOX");
    inbox.mailbox = QStringLiteral("INBOX");
    inbox.kind = MailFolderKind::inbox;
    mailbox.folders = {inbox};
    mailbox.currentFolder = inbox;
    runTask(mailbox.refreshMailbox());
    EXPECT_EQ(controller.errorText, QStringLiteral("이메일 또는 비밀번호가 올바르지 않습니다."));
    EXPECT_FALSE(mailbox.mailboxLoading);
}
