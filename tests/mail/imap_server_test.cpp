/*
 * Drives the IMAP client against a live Dovecot server and compares its answers with the mail the
 * tests have just put there. Each test opens its own DovecotAccount, which brings a connected,
 * logged-in client, and runs the client's tasks one after another through runTask. The literal
 * UIDs rest on that fresh account: an empty INBOX hands out 1, 2, 3 in the order of the appends.
 * Tests about changes made elsewhere open a second connection to the same account, so that the
 * first client has to learn of them from the server.
 */
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "mail/imap/imap_watch.h"
#include "mail/imap/message_contents.h"
#include "mail/mime/message_builder.h"
#include "mail/mime/mime_message.h"
#include "support/failure_of.h"
#include "support/mail_server_fixture.h"
#include "support/mail_test_settings.h"
#include "support/run_task.h"

using namespace mail;
using namespace mail::imap;
using namespace brindle::test;

namespace {

// Returns a pointer into the caller's list, or null if no name matches. The list must outlive the
// pointer, so callers that go on to read the entry keep the list in a variable; a temporary list
// is enough for a mere null check.
const MailboxInfo* findMailbox(const QList<MailboxInfo>& list, const QString& name) {
    for (const MailboxInfo& mailbox : list) {
        if (mailbox.name == name)
            return &mailbox;
    }
    return nullptr;
}

} // namespace

TEST(ImapServer, LogsInOverVerifiedTlsAndRefusesAWrongPassword) {
    DovecotAccount dovecot = DovecotAccount::create("login");
    ImapClient& client = *dovecot.client;
    EXPECT_TRUE(client.isLoggedIn());
    EXPECT_TRUE(client.isEnabled("QRESYNC"));
    EXPECT_TRUE(client.hasCapability("MOVE"));
    runTask(client.logout());
    EXPECT_FALSE(client.isConnected());

    // Connecting and logging in are separate steps, and the connect must succeed here, so the
    // error caught below can come from the login alone.
    ImapClient wrong(dovecotImap());
    runTask(wrong.connectToServer());
    const MailError refused = failureOf<MailError>(
        wrong.login(dovecot.account.address, QStringLiteral("not-the-password")));
    EXPECT_EQ(refused.kind(), ErrorKind::Authentication);
    EXPECT_EQ(refused.responseCode(), "AUTHENTICATIONFAILED");

    // Without the harness CA the server's certificate cannot be trusted.
    ImapSettings untrusted = dovecotImap();
    // Host and port stay those of the working connection and just the TLS setup changes, so the
    // failure is one of certificate trust. It surfaces from connectToServer(), before a login is
    // tried.
    untrusted.server.tls = QSslConfiguration::defaultConfiguration();
    ImapClient stranger(untrusted);
    EXPECT_EQ(failureOf<MailError>(stranger.connectToServer()).kind(), ErrorKind::Tls);
}

TEST(ImapServer, ListsSpecialUsesAndCountsMessages) {
    DovecotAccount dovecot = DovecotAccount::create("list");
    ImapClient& client = *dovecot.client;
    // One message is stored as seen and one is not, so the total (2) and the unseen count (1)
    // cannot be mixed up unnoticed. Two UIDs used up make the next one 3.
    runTask(client.append(QStringLiteral("INBOX"), simpleMessage("one"), {"\\Seen"}));
    runTask(client.append(QStringLiteral("INBOX"), simpleMessage("two")));

    const QList<MailboxInfo> mailboxes = runTask(client.listMailboxes());
    const struct {
        const char* name;
        const char* attribute;
    } expected[] = {
        {"Sent", "\\Sent"}, {"Drafts", "\\Drafts"}, {"Junk", "\\Junk"}, {"Trash", "\\Trash"}};
    for (const auto& e : expected) {
        const MailboxInfo* mailbox = findMailbox(mailboxes, QString::fromLatin1(e.name));
        ASSERT_TRUE(mailbox) << e.name;
        EXPECT_TRUE(mailbox->hasAttribute(e.attribute)) << e.name;
        EXPECT_EQ(mailbox->separator, u'/');
    }
    ASSERT_TRUE(findMailbox(mailboxes, QStringLiteral("INBOX")));
    EXPECT_TRUE(findMailbox(mailboxes, QStringLiteral("INBOX"))->isInbox());

    const MailboxStatus status = runTask(client.status(QStringLiteral("INBOX")));
    EXPECT_EQ(status.messages, 2u);
    EXPECT_EQ(status.unseen, 1u);
    EXPECT_EQ(status.uidNext, 3u);
    EXPECT_NE(status.uidValidity, 0u);
}

TEST(ImapServer, AppendsSelectsFetchesAndStores) {
    DovecotAccount dovecot = DovecotAccount::create("fetch");
    ImapClient& client = *dovecot.client;
    QList<quint32> uids;
    for (const char* subject : {"first", "second", "third"}) {
        const auto appended = runTask(
            client.append(QStringLiteral("INBOX"), simpleMessage(subject), {"\\Seen", "$Label1"}));
        EXPECT_NE(appended.uidValidity, 0u);
        uids.append(appended.uid);
    }
    EXPECT_EQ(uids, (QList<quint32>{1, 2, 3}));

    const MailboxStatus selected = runTask(client.select(QStringLiteral("INBOX")));
    EXPECT_EQ(selected.messages, 3u);
    EXPECT_EQ(client.selectedMailbox()->name, QStringLiteral("INBOX"));
    EXPECT_EQ(selected.uidNext, 4u);
    EXPECT_NE(selected.uidValidity, 0u);

    // An open range picks up everything from its start.
    const QList<FetchedMessage> newest = runTask(
        client.fetch(SequenceSet::from(2), FetchRequest::summary(), ImapClient::Numbers::Sequence));
    // 2:* of three messages is the second and third. These are sequence numbers, which match the
    // UIDs as long as nothing has been removed, so the last entry has UID 3.
    ASSERT_EQ(newest.size(), 2);
    EXPECT_EQ(newest[0].envelope->subject(), QStringLiteral("second"));
    EXPECT_EQ(newest[1].uid, 3u);
    EXPECT_TRUE(newest[1].hasFlag("$Label1"));
    EXPECT_GT(newest[1].size.value_or(0), 100u);
    EXPECT_EQ(newest[1].envelope->from[0].address(), QStringLiteral("sender@brindle.test"));

    // The whole message arrives under the empty section name, and section "1" is added beside it,
    // so one fetch returns both the full source and the bare body text.
    FetchRequest whole = FetchRequest::wholeMessage();
    whole.bodyStructure = true;
    whole.sections.append("1");
    const QList<FetchedMessage> picked = runTask(client.fetch(
        SequenceSet::of({1, 3}), whole, ImapClient::Numbers::Uids, std::chrono::seconds(60)));
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0].sections.value(""), simpleMessage("first"));
    EXPECT_EQ(picked[1].sections.value("1"), "Hello.\r\n");
    EXPECT_EQ(picked[1].bodyStructure->type, "text");

    // Remove and Add touch the named flags and leave the others alone, so after both steps \Seen
    // is gone and \Flagged is there. store() hands back the messages with their new flags, so no
    // fetch is needed to check them.
    runTask(client.store(SequenceSet::single(2), ImapClient::StoreMode::Remove, {"\\Seen"}));
    const auto flagged =
        runTask(client.store(SequenceSet::single(2), ImapClient::StoreMode::Add, {"\\Flagged"}));
    ASSERT_EQ(flagged.size(), 1);
    EXPECT_TRUE(flagged[0].hasFlag("\\Flagged"));
    EXPECT_FALSE(flagged[0].hasFlag("\\Seen"));
    const auto replaced = runTask(client.store(
        SequenceSet::single(2), ImapClient::StoreMode::Replace, {"\\Seen", "\\Recent"}));
    // The server adds \Recent, which belongs to it and is never stored by a client.
    EXPECT_TRUE(replaced[0].hasFlag("\\Seen"));
    EXPECT_FALSE(replaced[0].hasFlag("\\Flagged"));
    EXPECT_EQ(runTask(client.status(QStringLiteral("INBOX"))).unseen, 0u);
}

TEST(ImapServer, SearchesInUtf8MovesAndExpunges) {
    DovecotAccount dovecot = DovecotAccount::create("search");
    ImapClient& client = *dovecot.client;
    // The Korean words sit once in a subject and once in a body, so the subject search and the
    // text search each have their own single hit.
    runTask(client.append(QStringLiteral("INBOX"), simpleMessage("plain news")));
    runTask(client.append(QStringLiteral("INBOX"), simpleMessage(QStringLiteral("주간 보고서"))));
    runTask(client.append(QStringLiteral("INBOX"), simpleMessage("third", "회의 안건\r\n")));
    runTask(client.select(QStringLiteral("INBOX")));

    EXPECT_EQ(runTask(client.search(SearchQuery::subject(QStringLiteral("보고서")))),
              (QList<quint32>{2}));
    EXPECT_EQ(runTask(client.search(SearchQuery::text(QStringLiteral("회의")))),
              (QList<quint32>{3}));
    EXPECT_EQ(runTask(client.search(
                  SearchQuery::either(SearchQuery::subject("news"), SearchQuery::from("nobody")))),
              (QList<quint32>{1}));
    EXPECT_EQ(runTask(client.search(SearchQuery::all())).size(), 3);

    runTask(client.move(SequenceSet::single(2), QStringLiteral("Trash")));
    EXPECT_EQ(client.selectedMailbox()->messages, 2u);
    EXPECT_EQ(runTask(client.status(QStringLiteral("Trash"))).messages, 1u);

    // With two messages left, 3 can only be a UID: store and expunge count by UID, not by
    // position. Both messages are marked deleted but expunge names just 3, so message 1 must
    // survive although it carries \Deleted.
    runTask(client.store(SequenceSet::of({1, 3}), ImapClient::StoreMode::Add, {"\\Deleted"}));
    runTask(client.expunge(SequenceSet::single(3)));
    EXPECT_EQ(client.selectedMailbox()->messages, 1u);
    EXPECT_EQ(runTask(client.search(SearchQuery::all())), (QList<quint32>{1}));
}

TEST(ImapServer, CreatesListsSelectsAndDeletesAKoreanFolder) {
    DovecotAccount dovecot = DovecotAccount::create("korean");
    ImapClient& client = *dovecot.client;
    const QString name = QStringLiteral("프로젝트 회의록");
    runTask(client.createMailbox(name));
    const QList<MailboxInfo> listed = runTask(client.listMailboxes());
    const MailboxInfo* created = findMailbox(listed, name);
    ASSERT_TRUE(created);
    // Modified UTF-7 on the wire: the server has no UTF8=ACCEPT.
    EXPECT_EQ(created->encodedName, "&1QS4XMgd0rg- &1ozHWLhd-");
    runTask(client.append(name, simpleMessage("filed")));
    EXPECT_EQ(runTask(client.select(name)).messages, 1u);
    // Selecting INBOX first means the folder being deleted is not the one this connection has
    // open.
    runTask(client.select(QStringLiteral("INBOX")));
    runTask(client.deleteMailbox(name));
    EXPECT_FALSE(findMailbox(runTask(client.listMailboxes()), name));
}

TEST(ImapServer, IdleSeesAnAppendFromAnotherConnectionWithinASecond) {
    DovecotAccount dovecot = DovecotAccount::create("idle");
    ImapClient& watcher = *dovecot.client;
    runTask(watcher.select(QStringLiteral("INBOX")));
    // The watch works on the mailbox its client has selected, so select comes first. The spies are
    // attached before start() so that no early signal is missed.
    ImapWatch watch(watcher);
    QSignalSpy arrivals(&watch, &ImapWatch::newMessages);
    QSignalSpy stopped(&watch, &ImapWatch::stopped);
    watch.start();
    // Let the IDLE reach the server before the other connection writes.
    waitUntil([] { return false; }, std::chrono::milliseconds(300));

    const auto other = dovecot.connectAnother();
    runTask(other->append(QStringLiteral("INBOX"), simpleMessage(QStringLiteral("새 메일"))));
    // The clock starts once the append is complete and so measures the notice alone. The wait
    // allows 5 seconds and the limit is 1, so a slow notice is reported with its time instead of
    // as a timeout.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(waitUntil([&] { return arrivals.count() == 1; }, std::chrono::seconds(5)));
    EXPECT_LT(timer.elapsed(), 1000);
    const auto messages = arrivals.at(0).at(0).value<QList<FetchedMessage>>();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].envelope->subject(), QStringLiteral("새 메일"));
    EXPECT_EQ(messages[0].uid, 1u);

    watch.stop();
    // stop() just begins the end of the watch; the next command has to wait for stopped().
    ASSERT_TRUE(waitUntil([&] { return stopped.count() == 1; }));
    // The connection is usable again once the watch has said DONE.
    EXPECT_EQ(runTask(watcher.search(SearchQuery::all())), (QList<quint32>{1}));
}

TEST(ImapServer, VanishedAfterQresyncLowersTheHeldCount) {
    DovecotAccount dovecot = DovecotAccount::create("vanish");
    ImapClient& client = *dovecot.client;
    for (const char* subject : {"a", "b", "c"})
        runTask(client.append(QStringLiteral("INBOX"), simpleMessage(subject)));
    // A server reports removals as VANISHED with UIDs, instead of EXPUNGE with positions, once
    // QRESYNC is on. Without it the rest of the test has no meaning.
    ASSERT_TRUE(client.isEnabled("QRESYNC"));
    runTask(client.select(QStringLiteral("INBOX")));
    EXPECT_EQ(client.selectedMailbox()->messages, 3u);
    QSignalSpy vanished(&client, &ImapClient::vanished);
    QSignalSpy expunged(&client, &ImapClient::expunged);

    const auto other = dovecot.connectAnother();
    runTask(other->select(QStringLiteral("INBOX")));
    runTask(other->store(SequenceSet::single(2), ImapClient::StoreMode::Add, {"\\Deleted"}));
    runTask(other->expunge(SequenceSet::single(2)));

    // The client has sent nothing since its select; the NOOP gives the server a chance to report
    // what the other connection removed.
    runTask(client.noop());
    EXPECT_EQ(client.selectedMailbox()->messages, 2u);
    ASSERT_EQ(vanished.count(), 1);
    EXPECT_EQ(vanished.at(0).at(0).value<SequenceSet>(), SequenceSet::single(2));
    EXPECT_FALSE(vanished.at(0).at(1).toBool());
    // One removal must reach listeners through one signal, or code that counts both would subtract
    // it twice.
    EXPECT_EQ(expunged.count(), 0);
}

TEST(ImapServer, FetchesLargeMessagesWithoutTheirAttachments) {
    DovecotAccount dovecot = DovecotAccount::create("contents");
    ImapClient& client = *dovecot.client;
    mime::OutgoingMessage message;
    message.from = {QString(), dovecot.account.address};
    message.to = {{QString(), dovecot.account.address}};
    message.subject = QStringLiteral("big");
    message.plainText = QStringLiteral("본문입니다.");
    message.html = QStringLiteral("<p>본문입니다.</p>");
    message.inlineImages = {{QStringLiteral("inline-1.png"), QByteArray(2000, 'p'), "image/png",
                             QStringLiteral("img-0")}};
    message.attachments = {{QStringLiteral("big.bin"), QByteArray(300'000, 'z'),
                            "application/octet-stream", QString()}};
    const QByteArray source = mime::MessageBuilder::render(message).stored;
    const quint32 uid = runTask(client.append(QStringLiteral("INBOX"), source)).uid;
    runTask(client.select(QStringLiteral("INBOX")));

    // The 300,000 bytes of big.bin grow to at least 400,000 in base64, still far below this limit
    // of 10 MiB, so the source comes back byte for byte.
    const MessageContents whole =
        runTask(MessageContents::fetch(client, uid, 10 * 1024 * 1024, std::chrono::seconds(60)));
    EXPECT_FALSE(whole.partial);
    EXPECT_EQ(whole.bytes, source);

    // The same message is over 100,000 bytes, so the large attachment is left out and named in
    // omitted by its section.
    const MessageContents part =
        runTask(MessageContents::fetch(client, uid, 100'000, std::chrono::seconds(60)));
    EXPECT_TRUE(part.partial);
    EXPECT_LT(part.bytes.size(), 20'000);
    ASSERT_EQ(part.omitted.size(), 1);
    EXPECT_EQ(part.omitted[0].section, "2");
    EXPECT_GT(part.omitted[0].size, 300'000u);
    const mime::MimeMessage parsed = mime::MimeMessage::parse(part.bytes);
    EXPECT_EQ(parsed.subject(), QStringLiteral("big"));
    EXPECT_EQ(parsed.plainText(), QStringLiteral("본문입니다."));
    EXPECT_EQ(parsed.htmlText(), QStringLiteral("<p>본문입니다.</p>"));
    // The omitted part keeps its place and its headers: the tree still has mixed, related,
    // alternative, two texts, the image and big.bin, and the file name can be read. Just the
    // content is empty.
    ASSERT_EQ(parsed.parts().size(), 7);
    EXPECT_EQ(parsed.parts()[5].content, QByteArray(2000, 'p'));
    EXPECT_EQ(parsed.parts()[6].fileName(), QStringLiteral("big.bin"));
    EXPECT_TRUE(parsed.parts()[6].content.isEmpty());
    // Reading never marks the message seen by itself.
    EXPECT_FALSE(part.flags->contains("\\Seen"));

    // A message that is one large part of another kind keeps only its header.
    QByteArray single = "From: <" + dovecot.account.address.toUtf8() +
                        ">\r\nSubject: scan\r\nMIME-Version: 1.0\r\n"
                        "Content-Type: application/pdf\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\n";
    // 2,600 lines of 78 bytes make 202,800, over the limit. Decoded they would be 148,200 bytes,
    // so the check against 150,000 below passes for the encoded size but would not for the decoded
    // one.
    for (int line = 0; line < 2'600; ++line)
        single += QByteArray(76, 'A') + "\r\n";
    const quint32 singleUid = runTask(client.append(QStringLiteral("INBOX"), single)).uid;
    const MessageContents header =
        runTask(MessageContents::fetch(client, singleUid, 100'000, std::chrono::seconds(60)));
    EXPECT_TRUE(header.partial);
    ASSERT_EQ(header.omitted.size(), 1);
    EXPECT_GT(header.omitted[0].size, 150'000u);
    EXPECT_LT(header.bytes.size(), 1'000);
    EXPECT_EQ(mime::MimeMessage::parse(header.bytes).subject(), QStringLiteral("scan"));
}
