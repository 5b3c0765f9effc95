/*
 * Runs the real IMAP client against a scripted server in the same process. Each script sends a
 * greeting, then waits for a line matching a pattern and answers it, so the patterns fix both the
 * tags and the order of commands. Tests start client tasks and run them to their end with runTask
 * or failureOf, then compare results, signals and the lines the server received. Between them they
 * cover login, fetching, queued commands, watching a mailbox, and the error kind and connection
 * state after a failure.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "mail/imap/imap_client.h"
#include "mail/imap/imap_watch.h"
#include "support/failure_of.h"
#include "support/fake_imap_fixture.h"
#include "support/mail_test_settings.h"
#include "support/memory_usage.h"
#include "support/run_task.h"
#include "support/scripted_server.h"

using namespace mail;
using namespace mail::imap;
using namespace brindle::test;

namespace {

// A PREAUTH greeting means the session is already logged in, so tests using it need no login and
// their first command carries the tag a1. It offers neither MOVE nor IDLE, which the tests of the
// fallbacks rely on.
const QByteArray kPreauth = "* PREAUTH [CAPABILITY IMAP4rev1 UIDPLUS] ready\r\n";

using ImapFakeServer = FakeImapFixture;

// Each line the client sent must be a whole command with its own tag: text from
// outside that held CR or LF would have started a line of its own.
void expectOneLinePerCommand(const ScriptedServer& server, const QList<QByteArray>& tags) {
    // The size check also guards the loop, as ASSERT leaves this function before lines() could be
    // indexed past its end. The space added to each tag keeps "a1" from matching "a10".
    ASSERT_EQ(server.lines().size(), tags.size()) << server.received().toStdString();
    for (qsizetype i = 0; i < tags.size(); ++i)
        EXPECT_TRUE(server.lines()[i].startsWith(tags[i] + ' ')) << server.lines()[i].toStdString();
}

} // namespace

// The greeting itself is the refusal, so connectToServer() must fail without a command having been
// sent. The bracketed word becomes the response code and the rest stays readable as server text.
TEST_F(ImapFakeServer, ByeGreetingFailsTheConnectWithTheServersText) {
    server.send("* BYE [UNAVAILABLE] Too many connections\r\n");
    ImapClient& client = imapClient();
    const MailError error = failureOf<MailError>(client.connectToServer());
    EXPECT_EQ(error.kind(), ErrorKind::Server);
    EXPECT_EQ(error.responseCode(), "UNAVAILABLE");
    EXPECT_TRUE(error.serverText().contains("Too many connections"));
    EXPECT_FALSE(client.isConnected());
}

TEST_F(ImapFakeServer, IgnoresMailboxDataBeforeLoginAndAuthenticatesOnce) {
    // Mailbox data arrives both with the greeting and in the middle of the authentication, and
    // none of it may reach the signals. The second pattern matches the base64 credentials, which
    // are a line without a tag.
    server
        .send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] hi\r\n* 5 EXISTS\r\n"
              "* 1 FETCH (FLAGS (\\Seen))\r\n* CAPABILITY IMAP4rev1 AUTH=PLAIN IDLE\r\n")
        .expect("^a1 AUTHENTICATE PLAIN$", "* 9 EXISTS\r\n+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 OK [CAPABILITY IMAP4rev1 ENABLE IDLE QRESYNC] in\r\n")
        .expect("^a2 ENABLE QRESYNC$", "* ENABLED QRESYNC\r\na2 OK enabled\r\n");
    ImapClient& client = imapClient();
    // The spies are attached before connecting, because the first EXISTS and FETCH come along with
    // the greeting.
    QSignalSpy exists(&client, &ImapClient::existsChanged);
    QSignalSpy updates(&client, &ImapClient::messageUpdated);
    runTask(client.connectToServer());
    runTask(client.login(QStringLiteral("user@brindle.test"), QStringLiteral("pässword")));
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
    // PLAIN credentials are an empty identity, NUL, the user, NUL and the password. That makes 1 +
    // 17 + 1 + 9 = 28 bytes, as ä takes two in UTF-8, and the explicit length is needed because
    // the text starts with NUL.
    EXPECT_EQ(QByteArray::fromBase64(server.lines()[1]),
              QByteArray("\0user@brindle.test\0p\xc3\xa4ssword", 28));
    EXPECT_EQ(exists.count(), 0);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_FALSE(client.selectedMailbox());
    // The capabilities are the ones sent after login, not before.
    EXPECT_TRUE(client.hasCapability("QRESYNC"));
    EXPECT_FALSE(client.hasCapability("AUTH=PLAIN"));
    EXPECT_TRUE(client.isEnabled("QRESYNC"));
}

TEST_F(ImapFakeServer, ReadsEnvelopesWithLiteralsAndNilFields) {
    // The literal {13} covers (re) "quoted", whose brackets and quotes must be read as text and
    // not as list structure. The literal {6} holds a name of two Korean syllables, three bytes
    // each.
    server.send(kPreauth)
        .expect("^a1 SELECT \"INBOX\"$", "* 2 EXISTS\r\n* OK [UIDVALIDITY 77] v\r\n"
                                         "* OK [UIDNEXT 12] n\r\na1 OK [READ-WRITE] selected\r\n")
        .expect("^a2 FETCH 1:\\* \\(UID FLAGS RFC822.SIZE ENVELOPE\\)$",
                "* 1 FETCH (UID 10 FLAGS () RFC822.SIZE 99 ENVELOPE (NIL {13}\r\n(re) \"quoted\" "
                "(({6}\r\n\xea\xb9\x80\xec\x94\xa8 NIL \"kim\" \"ex.kr\")) NIL NIL NIL NIL NIL NIL "
                "NIL))\r\n"
                "* 2 FETCH (UID 11 FLAGS (\\Flagged) RFC822.SIZE 5 ENVELOPE "
                "(NIL NIL NIL NIL NIL NIL NIL NIL NIL NIL))\r\n"
                "a2 OK fetched\r\n");
    ImapClient& client = connectedImapClient();
    // The script expects INBOX in capitals although the caller writes it in small letters, as that
    // one mailbox name has no case in IMAP.
    const MailboxStatus selected = runTask(client.select(QStringLiteral("inbox")));
    EXPECT_EQ(selected.messages, 2u);
    EXPECT_EQ(selected.uidValidity, 77u);
    EXPECT_EQ(selected.uidNext, 12u);
    // Numbers::Sequence makes this a plain FETCH, where the default is UID FETCH. The UIDs then
    // come from the replies.
    const QList<FetchedMessage> messages = runTask(
        client.fetch(SequenceSet::from(1), FetchRequest::summary(), ImapClient::Numbers::Sequence));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].uid, 10u);
    EXPECT_EQ(messages[0].envelope->subject(), QStringLiteral("(re) \"quoted\""));
    EXPECT_EQ(messages[0].envelope->from[0].name(), QStringLiteral("김씨"));
    EXPECT_EQ(messages[0].envelope->from[0].address(), QStringLiteral("kim@ex.kr"));
    EXPECT_TRUE(messages[0].flags->isEmpty());
    // An envelope made of NIL fields is still present. Its fields read as empty and its date as
    // invalid, so callers must check the date before using it.
    EXPECT_TRUE(messages[1].envelope->rawSubject.isEmpty());
    EXPECT_TRUE(messages[1].envelope->from.isEmpty());
    EXPECT_FALSE(messages[1].envelope->date().isValid());
    EXPECT_TRUE(messages[1].hasFlag("\\Flagged"));
}

// The reply breaks off inside a quoted string of the envelope, so the parser holds half a response
// when the connection closes.
TEST_F(ImapFakeServer, ADropMidFetchFailsItAndEverythingQueuedBehindIt) {
    server.send(kPreauth)
        .expect("^a1 SELECT", "* 3 EXISTS\r\na1 OK selected\r\n")
        .expect("^a2 UID FETCH", "* 1 FETCH (UID 5 ENVELOPE (\"Mon, 1 Jan")
        .close();
    ImapClient& client = connectedImapClient();
    runTask(client.select(QStringLiteral("INBOX")));
    QSignalSpy lost(&client, &ImapClient::connectionLost);
    // Both tasks exist before either is awaited, which puts the NOOP in the queue behind the
    // running FETCH when the drop comes. Each must then end with an error of its own, or its
    // caller would wait forever.
    QCoro::Task<QList<FetchedMessage>> fetching =
        client.fetch(SequenceSet::range(1, 3), FetchRequest::summary());
    QCoro::Task<void> queued = client.noop();
    EXPECT_EQ(failureOf<MailError>(std::move(fetching)).kind(), ErrorKind::Network);
    EXPECT_EQ(failureOf<MailError>(std::move(queued)).kind(), ErrorKind::Network);
    EXPECT_FALSE(client.isConnected());
    EXPECT_GE(lost.count(), 1);
}

TEST_F(ImapFakeServer, OutsideTextNeverStartsASecondCommandLine) {
    // Without AUTH=PLAIN on offer the client falls back to LOGIN, which carries the user name and
    // password as strings.
    server.send("* OK [CAPABILITY IMAP4rev1] no plain auth here\r\n")
        .expect("^a1 LOGIN", "a1 OK [CAPABILITY IMAP4rev1] in\r\n")
        .expect("^a2 SELECT", "a2 OK selected\r\n")
        .expect("^a3 UID SEARCH", "* SEARCH 4 2\r\na3 OK done\r\n");
    ImapClient& client = connectedImapClient();
    runTask(
        client.login(QStringLiteral("me\r\na9 DELETE INBOX"), QStringLiteral("pw\r\na9 LOGOUT\n")));
    runTask(client.select(QStringLiteral("Box\r\na9 DELETE INBOX\n")));
    const QList<quint32> uids =
        runTask(client.search(SearchQuery::text(QStringLiteral("x\r\na9 EXPUNGE\r\n"))));
    // The server answered "4 2", and the client returns the UIDs in ascending order.
    EXPECT_EQ(uids, (QList<quint32>{2, 4}));
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
    expectOneLinePerCommand(server, {"a1", "a2", "a3"});
    // The password travels as a literal, which the server keeps as part of the command's line, so
    // the line breaks in it are expected here. The mailbox name differs: modified UTF-7 encodes
    // its control characters, and no CR is left.
    EXPECT_TRUE(server.lines()[0].contains("pw\r\na9 LOGOUT\n"));
    EXPECT_FALSE(server.lines()[1].contains('\r'));

    // NUL cannot travel in IMAP at all: refused before anything is sent.
    const qsizetype before = server.received().size();
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(failureOf<MailError>(client.select(withNul)).kind(), ErrorKind::InvalidInput);
    EXPECT_EQ(failureOf<MailError>(client.search(SearchQuery::text(withNul))).kind(),
              ErrorKind::InvalidInput);
    // Bytes still waiting to be written would go out in this pass, so the unchanged size below
    // shows that the client queued nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.received().size(), before);
    EXPECT_TRUE(client.isConnected());
}

TEST_F(ImapFakeServer, PasswordsWithNulAreRefusedBeforeSending) {
    // AUTH=PLAIN is offered because NUL separates the fields in that exchange, so a NUL in the
    // password would shift its end.
    server.send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] hi\r\n");
    ImapClient& client = connectedImapClient();
    const QString password = QStringLiteral("pw") + QChar(0) + QStringLiteral("x");
    EXPECT_EQ(failureOf<MailError>(client.login(QStringLiteral("me"), password)).kind(),
              ErrorKind::InvalidInput);
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.lines().isEmpty());
}

TEST_F(ImapFakeServer, RunsTheCommandsOfOneClientOneAfterAnother) {
    // hold() keeps back the answer to SELECT until resume(), which leaves time to see whether the
    // NOOP is sent too early.
    server.send(kPreauth)
        .expect("^a1 SELECT")
        .hold()
        .send("* 1 EXISTS\r\na1 OK selected\r\n")
        .expect("^a2 NOOP", "a2 OK\r\n");
    ImapClient& client = connectedImapClient();
    QCoro::Task<MailboxStatus> select = client.select(QStringLiteral("INBOX"));
    QCoro::Task<void> noop = client.noop();
    ASSERT_TRUE(waitUntil([&] { return !server.lines().isEmpty(); }));
    // The condition is never true, so this simply keeps the event loop running for 150 ms. A NOOP
    // sent too early would show up as a second line.
    waitUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(server.lines().size(), 1);
    server.resume();
    EXPECT_EQ(runTask(std::move(select)).messages, 1u);
    runTask(std::move(noop));
    expectOneLinePerCommand(server, {"a1", "a2"});
}

TEST_F(ImapFakeServer, MovesWithCopyDeleteAndExpungeWithoutMove) {
    // Without MOVE the order of the three commands matters: the copy must succeed before the
    // originals are marked and removed, or a failed copy would lose them. UID EXPUNGE names 5:6,
    // so other messages already marked as deleted stay in the mailbox.
    server.send(kPreauth)
        .expect("^a1 SELECT", "a1 OK selected\r\n")
        .expect("^a2 UID COPY 5:6 \"Archive\"$", "a2 OK [COPYUID 1 5:6 1:2] copied\r\n")
        .expect("^a3 UID STORE 5:6 \\+FLAGS.SILENT \\(\\\\Deleted\\)$", "a3 OK\r\n")
        .expect("^a4 UID EXPUNGE 5:6$", "* 2 EXPUNGE\r\n* 1 EXPUNGE\r\na4 OK\r\n");
    ImapClient& client = connectedImapClient();
    runTask(client.select(QStringLiteral("INBOX")));
    QSignalSpy expunged(&client, &ImapClient::expunged);
    runTask(client.move(SequenceSet::range(5, 6), QStringLiteral("Archive")));
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
    // The server reports one removal per message, 2 and then 1, and each must give its own signal.
    EXPECT_EQ(expunged.count(), 2);
}

TEST_F(ImapFakeServer, PollsWithNoopWhenIdleIsNotOffered) {
    // SELECT reports two messages and the first NOOP brings no news. The second raises the count
    // to 3, so the watch fetches from 2 + 1 = 3 onwards and announces just the new message.
    server.send(kPreauth)
        .expect("^a1 SELECT", "* 2 EXISTS\r\na1 OK selected\r\n")
        .expect("^a2 NOOP", "a2 OK\r\n")
        .expect("^a3 NOOP", "* 3 EXISTS\r\na3 OK\r\n")
        .expect("^a4 FETCH 3:\\*", "* 3 FETCH (UID 30 FLAGS () RFC822.SIZE 1 ENVELOPE "
                                   "(NIL \"new\" NIL NIL NIL NIL NIL NIL NIL NIL))\r\na4 OK\r\n");
    ImapClient& client = connectedImapClient();
    runTask(client.select(QStringLiteral("INBOX")));
    ImapWatch watch(client);
    watch.setInterval(std::chrono::milliseconds(50));
    QSignalSpy arrivals(&watch, &ImapWatch::newMessages);
    QSignalSpy stopped(&watch, &ImapWatch::stopped);
    watch.start();
    ASSERT_TRUE(waitUntil([&] { return arrivals.count() == 1; }));
    watch.stop();
    // The watch reports its end through stopped, so the test waits for that before the watch and
    // its client go away.
    EXPECT_TRUE(waitUntil([&] { return stopped.count() == 1; }));
    // The first index picks the emission, the second its argument.
    const auto messages = arrivals.at(0).at(0).value<QList<FetchedMessage>>();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].uid, 30u);
    EXPECT_EQ(messages[0].envelope->subject(), QStringLiteral("new"));
}

TEST_F(ImapFakeServer, ReissuesIdleEachIntervalEndingItWithDone) {
    server.send("* PREAUTH [CAPABILITY IMAP4rev1 IDLE] ready\r\n")
        .expect("^a1 SELECT", "* 1 EXISTS\r\na1 OK selected\r\n");
    // Room for more rounds than the test waits for, so stopping never races the script.
    for (int round = 2; round < 10; ++round) {
        // The tags run from a2 to a9, since a1 went to SELECT. DONE has no tag of its own, and its
        // answer carries the tag of the IDLE it ends.
        const QByteArray tag = 'a' + QByteArray::number(round);
        server.expect(QStringLiteral("^%1 IDLE$").arg(QString::fromLatin1(tag)), "+ idling\r\n")
            .expect("^DONE$", tag + " OK idle done\r\n");
    }
    ImapClient& client = connectedImapClient();
    runTask(client.select(QStringLiteral("INBOX")));
    ImapWatch watch(client);
    watch.setInterval(std::chrono::milliseconds(100));
    QSignalSpy failed(&watch, &ImapWatch::failed);
    QSignalSpy stopped(&watch, &ImapWatch::stopped);
    watch.start();
    // The second IDLE proves that the interval ran out once and the first was ended and issued
    // again.
    ASSERT_TRUE(waitUntil([&] { return server.lines().count("a3 IDLE") == 1; }));
    watch.stop();
    ASSERT_TRUE(waitUntil([&] { return stopped.count() == 1; }));
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
    // mid(1, 3) skips the SELECT line and takes the first full round with the start of the next.
    // The last DONE comes from stop(), which must end the IDLE that is still open.
    EXPECT_EQ(server.lines().mid(1, 3), (QList<QByteArray>{"a2 IDLE", "DONE", "a3 IDLE"}));
    EXPECT_EQ(server.lines().last(), "DONE");
}

TEST_F(ImapFakeServer, SendsUtf8NamesOnceTheServerAcceptsThem) {
    server.send("* PREAUTH [CAPABILITY IMAP4rev1 ENABLE UTF8=ACCEPT] ready\r\n")
        .expect("^a1 ENABLE UTF8=ACCEPT$", "* ENABLED UTF8=ACCEPT\r\na1 OK\r\n")
        .expect("^a2 CREATE \"보고서\"$", "a2 OK\r\n");
    ImapClient& client = connectedImapClient();
    // The session is already authenticated, so login() sends no credentials and goes straight to
    // ENABLE, which takes the tag a1.
    runTask(client.login(QString(), QString()));
    // Once UTF8=ACCEPT is enabled the name goes out as quoted UTF-8 instead of modified UTF-7.
    runTask(client.createMailbox(QStringLiteral("보고서")));
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
}

// Most blocks bring a server and client of their own, because these failures leave the connection
// unusable and the settings differ. The limits of 300 ms keep the timeout cases quick.
TEST_F(ImapFakeServer, FailuresCarryTheirKind) {
    {
        // A server that never answers a command: the command times out, the connection goes.
        ScriptedServer mute;
        mute.send(kPreauth);
        ImapSettings settings = fakeImap(mute.port());
        settings.commandTimeout = std::chrono::milliseconds(300);
        ImapClient client(settings);
        runTask(client.connectToServer());
        EXPECT_EQ(failureOf<MailError>(client.noop()).kind(), ErrorKind::Timeout);
        EXPECT_FALSE(client.isConnected());
    }
    {
        // A peer that accepts the connection but never completes the handshake.
        ScriptedServer silent(ScriptedServer::Mode::plain);
        ImapSettings settings = fakeImap(silent.port());
        settings.connectTimeout = std::chrono::milliseconds(300);
        ImapClient client(settings);
        EXPECT_EQ(failureOf<MailError>(client.connectToServer()).kind(), ErrorKind::Timeout);
    }
    {
        // A valid certificate, but for another host name.
        ScriptedServer impostor(ScriptedServer::Mode::tls, QStringLiteral("other-host"));
        impostor.send(kPreauth);
        ImapClient client(fakeImap(impostor.port()));
        EXPECT_EQ(failureOf<MailError>(client.connectToServer()).kind(), ErrorKind::Tls);
        EXPECT_TRUE(impostor.received().isEmpty() || !impostor.received().contains("LOGIN"));
    }
    {
        // Listening on port 0 makes the system pick a free port. The probe closes at the end of
        // its scope, so the number then belongs to a port where nothing listens.
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            closedPort = probe.serverPort();
        }
        ImapClient client(fakeImap(closedPort));
        EXPECT_EQ(failureOf<MailError>(client.connectToServer()).kind(), ErrorKind::Network);
    }
    {
        // The pattern "." accepts any non-empty line, here the encoded credentials. The refusal
        // must keep its response code in the message while the password stays out of it.
        server.send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] hi\r\n")
            .expect("AUTHENTICATE", "+ \r\n")
            .expect(".", "a1 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n");
        ImapClient& client = connectedImapClient();
        const MailError error =
            failureOf<MailError>(client.login(QStringLiteral("me"), QStringLiteral("wrong")));
        EXPECT_EQ(error.kind(), ErrorKind::Authentication);
        EXPECT_EQ(error.responseCode(), "AUTHENTICATIONFAILED");
        EXPECT_TRUE(QString::fromUtf8(error.what()).toLower().contains("authenticationfailed"));
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains("wrong"));
    }
}

TEST_F(ImapFakeServer, RefusesAResponseLargerThanItsCommandAskedFor) {
    const QByteArray mebibyte(1024 * 1024, 'x');
    {
        // One FETCH reply of endless small literals, 1 GiB on offer: the client stops
        // reading once the reply passes what a summary may hold.
        ScriptedServer server;
        server.send(kPreauth)
            .expect("^a1 UID FETCH 7 \\(UID FLAGS RFC822.SIZE ENVELOPE\\)$", "* 1 FETCH (UID 7 ")
            .stream("BODY[1] {1048576}\r\n" + mebibyte + ' ', 1024);
        ImapClient client(fakeImap(server.port()));
        runTask(client.connectToServer());
        // The peak is reset after connecting, so the difference below covers the fetch and not the
        // earlier setup.
        resetPeakResident();
        const qint64 before = peakResidentBytes();
        EXPECT_EQ(
            failureOf<MailError>(client.fetch(SequenceSet::single(7), FetchRequest::summary()))
                .kind(),
            ErrorKind::Protocol);
        // Where the platform gives no resident size the comparison would mean nothing and is left
        // out. Elsewhere the growth must stay under 48 MiB although 1 GiB is on offer.
        if (kResidentSizeIsMeasured) {
            EXPECT_LT(peakResidentBytes() - before, 48 * 1024 * 1024);
        }
        // The client sent little beyond its one short command.
        EXPECT_LT(server.received().size(), 1024);
        EXPECT_FALSE(client.isConnected());
    }
    const struct {
        quint64 sizeLimit;
        qint64 literal;
        bool accepted;
    } cases[] = {
        // The size limit widens the cap: 9 MiB is more than a reply may usually hold.
        {10 * 1024 * 1024, 9 * 1024 * 1024, true},
        {1000, 9 * 1024 * 1024, false},
        // Refused on the announcement, before a byte of the literal comes.
        {1000, qint64(200) * 1024 * 1024, false},
    };
    for (const auto& c : cases) {
        ScriptedServer server;
        const QByteArray head =
            "* 1 FETCH (UID 7 BODY[1] {" + QByteArray::number(c.literal) + "}\r\n";
        server.send(kPreauth).expect("^a1 UID FETCH 7 \\(UID BODY.PEEK\\[1\\]\\)$", head);
        // Smaller literals are really streamed: 9 MiB is 9216 pieces of 1 KiB. For 200 MiB just
        // the announcement is sent, so a client that waited for the data would end with a
        // different error kind.
        if (c.literal < 16 * 1024 * 1024)
            server.stream(mebibyte.left(1024), c.literal / 1024).send(")\r\na1 OK done\r\n");
        ImapClient client(fakeImap(server.port()));
        runTask(client.connectToServer());
        FetchRequest request;
        // Only a section is requested, so the command asks for the UID and that section. BODY.PEEK
        // fetches it without setting \Seen.
        request.sections = {"1"};
        request.sizeLimit = c.sizeLimit;
        if (c.accepted) {
            const QList<FetchedMessage> fetched =
                runTask(client.fetch(SequenceSet::single(7), request));
            ASSERT_EQ(fetched.size(), 1);
            EXPECT_EQ(fetched[0].sections.value("1").size(), c.literal);
        } else {
            EXPECT_EQ(failureOf<MailError>(client.fetch(SequenceSet::single(7), request)).kind(),
                      ErrorKind::Protocol)
                << c.literal;
            // The connection is given up as well, since the unread rest of the reply would stand
            // in front of any later answer.
            EXPECT_FALSE(client.isConnected());
        }
    }
}
