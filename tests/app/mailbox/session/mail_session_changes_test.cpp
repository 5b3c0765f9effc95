/*
 * Runs the session's flag, move and delete operations against a real Dovecot account and checks
 * the result over a second connection, the inspector. Items are listed through the session first,
 * then the server is changed behind its back or another mailbox is visited, and only then is the
 * operation run. This order matters: the tests are about items whose listing is out of date or
 * whose mailbox is no longer the one last used. UIDs repeat between mailboxes, so an operation has
 * to go by the item's own mailbox as well as its UID.
 */
#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "mail/net/mail_error.h"
#include "mail_session_fixture.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_message_handle.h"
#include "support/failure_of.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

class MailSessionChanges : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite opens a connection.
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }
};

// Fetches through the session, so the mailbox named by key is also the one the session visited
// last. It throws because gtest's ASSERT macros work only in functions returning void.
MailListItem onlyItem(SessionAccount& account, const QString& key) {
    const QList<MailListItem> page =
        runTask(account.session->fetchMessagePage(account.folder(key), 50, 1));
    if (page.size() != 1)
        throw std::runtime_error("expected one message in " + key.toStdString());
    return page.front();
}

} // namespace

TEST_F(MailSessionChanges, MarksAddOrRemoveOnlyTheirOwnFlag) {
    SessionAccount account = SessionAccount::create("marks");
    const quint32 uid = account.append("INBOX", simpleMessage("marked"));
    // Another client forwards the message after this one listed it.
    const MailListItem item = onlyItem(account, "INBOX");
    // The item above was listed before $Forwarded was set and knows nothing of it. Writing back
    // the item's own flags plus \Seen would therefore wipe the keyword, while adding the single
    // flag leaves it.
    runTask(account.inspector().select(QStringLiteral("INBOX")));
    const QList<QByteArray> forwarded = {"$Forwarded"};
    runTask(account.inspector().store(mail::imap::SequenceSet::single(uid),
                                      mail::imap::ImapClient::StoreMode::Add, forwarded));

    runTask(account.session->setSeen(item, true));
    runTask(account.session->setFlagged(item, true));
    QList<QByteArray> flags = account.flagsOf("INBOX", uid);
    EXPECT_TRUE(flags.contains("$Forwarded"));
    EXPECT_TRUE(flags.contains("\\Seen"));
    EXPECT_TRUE(flags.contains("\\Flagged"));

    runTask(account.session->setSeen(item.withSeen(true), false));
    // The item still says unflagged, as it was when listed, yet the removal has to reach the
    // server.
    runTask(account.session->setFlagged(item, false));
    flags = account.flagsOf("INBOX", uid);
    EXPECT_TRUE(flags.contains("$Forwarded"));
    EXPECT_FALSE(flags.contains("\\Seen"));
    EXPECT_FALSE(flags.contains("\\Flagged"));
}

TEST_F(MailSessionChanges, AMarkAfterASearchElsewhereLandsOnTheItemsOwnMessage) {
    SessionAccount account = SessionAccount::create("own-mailbox");
    // Both mailboxes hold a message with UID 1.
    account.append("INBOX", simpleMessage("in the inbox"));
    account.append("Sent", simpleMessage("sent report"));
    const MailListItem inboxItem = onlyItem(account, "INBOX");
    // The search leaves the session on Sent. A mark sent for UID 1 without going back to INBOX
    // would hit the sent report.
    const QList<MailListItem> found = runTask(
        account.session->searchMessages(account.folder("Sent"), QStringLiteral("report"), 50));
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].sentFolder);

    runTask(account.session->setFlagged(inboxItem, true));
    EXPECT_TRUE(account.flagsOf("INBOX", 1).contains("\\Flagged"));
    EXPECT_FALSE(account.flagsOf("Sent", 1).contains("\\Flagged"));
    // And the other way: the search result is marked in its own folder.
    runTask(account.session->fetchMessagePage(account.folder("INBOX"), 50, 1));
    runTask(account.session->setSeen(found[0], true));
    EXPECT_TRUE(account.flagsOf("Sent", 1).contains("\\Seen"));
    EXPECT_FALSE(account.flagsOf("INBOX", 1).contains("\\Seen"));
}

TEST_F(MailSessionChanges, MovesMessagesFromTheirOwnFolders) {
    SessionAccount account = SessionAccount::create("move");
    runTask(account.inspector().createMailbox(QStringLiteral("Projects")));
    for (const char* subject : {"a", "b", "c"})
        account.append("INBOX", simpleMessage(subject));
    account.append("Sent", simpleMessage("d"));
    const QList<MailListItem> inbox =
        runTask(account.session->fetchMessagePage(account.folder("INBOX"), 50, 1));
    const QList<MailListItem> sent =
        runTask(account.session->fetchMessagePage(account.folder("Sent"), 50, 1));
    ASSERT_EQ(inbox.size(), 3);

    // The call spans two source mailboxes and skips the middle inbox message, so neither one
    // mailbox nor one unbroken range covers it. Three of four messages go, and inbox[1] stays for
    // the checks below.
    runTask(account.session->moveMessages({inbox[0], inbox[2], sent[0]},
                                          account.folder(QStringLiteral("Projects"))));
    EXPECT_EQ(account.countOf("INBOX"), 1u);
    EXPECT_EQ(account.countOf("Sent"), 0u);
    EXPECT_EQ(account.countOf("Projects"), 3u);
    // Nothing to move, or nowhere to: nothing happens.
    runTask(account.session->moveMessages({}, account.folder("Trash")));
    runTask(account.session->moveMessages({inbox[1]}, MailFolder{}));
    EXPECT_EQ(account.countOf("INBOX"), 1u);
}

TEST_F(MailSessionChanges, DeletesToTheTrashAndThenForGoodOnlyWhatWasAsked) {
    SessionAccount account = SessionAccount::create("delete");
    account.append("INBOX", simpleMessage("to delete"));
    // Another client marked this one \Deleted without expunging it: it must stay.
    account.append("Trash", simpleMessage("kept"), {"\\Deleted"});

    // From any folder but the trash, this call moves the message to the trash: INBOX drops to 0
    // and Trash grows from 1 to 2. Only a message already in the trash goes for good, as the
    // second call below shows.
    runTask(account.session->deleteMessagesPermanently({onlyItem(account, "INBOX")}));
    EXPECT_EQ(account.countOf("INBOX"), 0u);
    EXPECT_EQ(account.countOf("Trash"), 2u);

    const QList<MailListItem> trash =
        runTask(account.session->fetchMessagePage(account.folder("Trash"), 50, 1));
    ASSERT_EQ(trash.size(), 2);
    // Picks by subject, so the test does not depend on the order of the page.
    const MailListItem deleted = trash[0].subject == u"to delete" ? trash[0] : trash[1];
    // A plain EXPUNGE would take every message marked \Deleted, including "kept". The count of 1
    // and the subject left show that the removal was limited to the message asked for.
    runTask(account.session->deleteMessagesPermanently({deleted}));
    EXPECT_EQ(account.countOf("Trash"), 1u);
    const QList<MailListItem> left =
        runTask(account.session->fetchMessagePage(account.folder("Trash"), 50, 1));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].subject, QStringLiteral("kept"));

    // The trash, once known, serves every later delete of the session.
    account.append("INBOX", simpleMessage("second"));
    account.append("INBOX", simpleMessage("third"));
    const QList<MailListItem> inbox =
        runTask(account.session->fetchMessagePage(account.folder("INBOX"), 50, 1));
    ASSERT_EQ(inbox.size(), 2);
    // One call per item, so the second delete runs with what the session learned in the first. The
    // trash ends at 3: "kept" and these two.
    for (const MailListItem& item : inbox)
        runTask(account.session->deleteMessagesPermanently({item}));
    EXPECT_EQ(account.countOf("INBOX"), 0u);
    EXPECT_EQ(account.countOf("Trash"), 3u);
}

TEST_F(MailSessionChanges, ADeleteThatFailsPartWaySaysHowManyWent) {
    SessionAccount account = SessionAccount::create("partial-delete");
    runTask(account.inspector().createMailbox(QStringLiteral("Projects")));
    account.append("INBOX", simpleMessage("goes"));
    account.append("Projects", simpleMessage("stays"));
    const MailListItem inbox = onlyItem(account, "INBOX");
    const MailListItem project = onlyItem(account, "Projects");
    // The mailbox vanishes after its item was listed, so the inbox part of the delete succeeds and
    // the Projects part is refused.
    runTask(account.inspector().deleteMailbox(QStringLiteral("Projects")));

    // With one group already gone, the error carries the counts instead of the bare refusal. The
    // Korean text names the total first: of 2 mails, only 1 was deleted.
    const MailPartialDeleteError error = failureOf<MailPartialDeleteError>(
        account.session->deleteMessagesPermanently({inbox, project}));
    EXPECT_EQ(error.done(), 1);
    EXPECT_EQ(error.total(), 2);
    EXPECT_EQ(error.message(), QStringLiteral("메일 2개 중 1개만 삭제했습니다."));
    EXPECT_EQ(account.countOf("INBOX"), 0u);
    EXPECT_EQ(account.countOf("Trash"), 1u);

    // Nothing done yet: the server's refusal as it is.
    EXPECT_THROW(runTask(account.session->deleteMessagesPermanently({project})), mail::MailError);
}

TEST_F(MailSessionChanges, AMailboxMadeAnewFailsOperationsOnItsOldItems) {
    SessionAccount account = SessionAccount::create("uidvalidity");
    runTask(account.inspector().createMailbox(QStringLiteral("Projects")));
    account.append("Projects", simpleMessage("old"));
    const MailListItem old = onlyItem(account, "Projects");

    // Making the mailbox anew gives it a new UIDVALIDITY and starts its UIDs over, so the old
    // item's UID now belongs to a different message.
    runTask(account.inspector().deleteMailbox(QStringLiteral("Projects")));
    runTask(account.inspector().createMailbox(QStringLiteral("Projects")));
    const quint32 uid = account.append("Projects", simpleMessage("new"));
    // The test proves something only if the UID repeats. With another UID the operations would
    // miss the new message anyway.
    ASSERT_EQ(uid, old.message->uid);

    // The refusal is a gateway error whose text asks the user to refresh the mailbox and try
    // again.
    const auto expectRefused = [](const MailGatewayError& error) {
        EXPECT_EQ(error.kind(), MailGatewayFailureKind::server);
        EXPECT_EQ(error.message(), QStringLiteral("메일함이 서버에서 변경되었습니다. 메일함을 "
                                                  "새로고침한 뒤 다시 시도해주세요."));
    };
    // A change, a read and a delete each have to notice the new mailbox. Without that check the
    // first would mark the new message as seen and the last would remove it.
    expectRefused(failureOf<MailGatewayError>(account.session->setSeen(old, true)));
    expectRefused(failureOf<MailGatewayError>(account.session->loadFullMessage(old)));
    expectRefused(failureOf<MailGatewayError>(account.session->deleteMessagesPermanently({old})));
    EXPECT_FALSE(account.flagsOf("Projects", uid).contains("\\Seen"));
    EXPECT_EQ(account.countOf("Projects"), 1u);
}
