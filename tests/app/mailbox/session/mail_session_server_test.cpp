/*
 * Drives a mail session over IMAP from login to sign-out, on accounts of a test mail server for
 * listing, paging, opening, searching and folder changes, and on local sockets for failures that
 * need exact or absent replies. Tests with their own socket name its port in BRINDLE_IMAP_PORT
 * before they connect, and the override has to outlive the session's connections. Session calls
 * return coroutine tasks: runTask waits for one result, failureOf for one expected exception, and
 * started lets several overlap so that their queueing can be checked. Scripted servers match
 * client lines in order, tags included, so an extra or reordered command counts as a mismatch.
 */
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include <QRandomGenerator>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "mail_session_fixture.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_message_handle.h"
#include "mailbox/session/mail_session_state_error.h"
#include "support/failure_of.h"
#include "support/mail_fixtures.h"
#include "support/run_task.h"
#include "support/scoped_environment.h"
#include "support/scripted_server.h"

using namespace brindle;
using namespace brindle::test;

namespace {

class MailSessionServer : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, since TLS connections made later depend on
    // the installed certificates. The fixture holds no state of its own; each test builds its own
    // session.
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }
};

// Keeps the order of the items, so comparing the result checks the sorting of a page as well as
// its contents.
QStringList ids(const QList<MailListItem>& items) {
    QStringList result;
    for (const MailListItem& item : items)
        result.append(item.id);
    return result;
}

// Both ends are included and the count runs down: idRange(20, 1) gives twenty strings from "20" to
// "1". If newest is below oldest the list is empty.
QStringList idRange(int newest, int oldest) {
    QStringList result;
    for (int id = newest; id >= oldest; --id)
        result.append(QString::number(id));
    return result;
}

// The failure of a connect to the session's configured IMAP port.
MailGatewayError connectFailure(const QString& password = QStringLiteral("pw")) {
    // A new session for each call, so no earlier connection or stored login can affect the result.
    // The caller must still hold the ScopedEnvironment that selects the port.
    MailSessionService session;
    const MailGatewayError error = failureOf<MailGatewayError>(
        session.connectAccount(QStringLiteral("nobody@brindle.test"), password));
    // Checked here for each kind of failure: a connect that throws must not leave the session
    // reporting itself as connected.
    EXPECT_FALSE(session.isConnected());
    return error;
}

// A message of a text part and a base64 attachment in lines of 76, as mailers write it.
QByteArray withAttachment(const QByteArray& textPart, const QByteArray& attachmentHeaders,
                          const QByteArray& content) {
    const QByteArray encoded = content.toBase64();
    // The text part must bring its own headers and the blank line after them. The attachment
    // headers must end in CRLF, because the transfer encoding header is added directly behind
    // them.
    QByteArray message = "From: Big <big@brindle.test>\r\nTo: a@brindle.test\r\nSubject: Large\r\n"
                         "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                         "--b\r\n" +
                         textPart + "\r\n--b\r\n" + attachmentHeaders +
                         "Content-Transfer-Encoding: base64\r\n\r\n";
    // 76 is a multiple of 4, so no base64 group is split between lines. The last line may be
    // shorter: 100 bytes encode to 136 characters, sent as lines of 76 and 60.
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        message += encoded.mid(at, 76) + "\r\n";
    // The closing boundary must start a line. It does, even for empty content, because whatever
    // was added last ended in CRLF.
    return message + "--b--\r\n";
}

// Appends the message to the inbox and opens it from the first page, as a user does:
// the item as listed, then as opened.
std::pair<MailListItem, MailListItem> openAppended(SessionAccount& account,
                                                   const QByteArray& message) {
    // The inbox must be empty before this call, or the page below would hold more than the one
    // message.
    account.append("INBOX", message);
    const QList<MailListItem> page =
        runTask(account.session->fetchMessagePage(account.folder("INBOX"), 50, 1));
    EXPECT_EQ(page.size(), 1);
    // value(0) yields a default item for an empty page, so a failed size check above does not turn
    // into an out-of-range access. Opening gets a longer limit of 60 seconds because the callers
    // pass messages of many megabytes.
    return {page.value(0),
            runTask(account.session->loadFullMessage(page.value(0)), std::chrono::seconds(60))};
}

// The greeting and a PLAIN login that the server accepts.
ScriptedServer& acceptLogin(ScriptedServer& server) {
    // The greeting does not offer SASL-IR, so the credentials come on a line of their own after
    // the "+" reply. The final OK carries the new capabilities, and the scripts that follow expect
    // the next command to be a2. Returning the server lets a test chain its own steps.
    return server.send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n")
        .expect("^a1 AUTHENTICATE PLAIN$", "+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 OK [CAPABILITY IMAP4rev1 UIDPLUS] in\r\n");
}

// Starts the task at once and keeps how it ended, so that several can run together.
struct Outcome {
    // Set on success and on failure alike; success is done with a null error.
    bool done = false;
    std::exception_ptr error;
};

// The wrapper's own task is dropped, so the returned Outcome is the one way to learn how the work
// ended. It is shared between the coroutine and the test, and lives until both have let go of it.
template <typename T>
std::shared_ptr<Outcome> started(QCoro::Task<T> task) {
    auto outcome = std::make_shared<Outcome>();
    // The task and the outcome are passed as parameters and not captured: parameters are kept in
    // the coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement, before a suspended coroutine resumes.
    [](QCoro::Task<T> inner, std::shared_ptr<Outcome> out) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
            // Everything is caught, as nobody awaits this coroutine and an escaping exception
            // would go unnoticed.
            out->error = std::current_exception();
        }
        // Comes after the error is stored, so a test that sees done may read error at once.
        out->done = true;
    }(std::move(task), outcome);
    return outcome;
}

// The kind of MailGatewayError the task failed with; none for anything else.
std::optional<MailGatewayFailureKind> gatewayKindOf(const Outcome& outcome) {
    try {
        // Rethrowing is how the stored exception gets its type back. A null pointer must not be
        // rethrown, hence the check; a task that succeeded falls through to the empty result.
        if (outcome.error)
            std::rethrow_exception(outcome.error);
    } catch (const MailGatewayError& error) {
        return error.kind();
    } catch (...) {
    }
    // An empty optional equals no kind, so an EXPECT_EQ against a kind fails both for success and
    // for an exception of another type.
    return std::nullopt;
}

QByteArray freePort() {
    QTcpServer probe;
    // Listening without a port lets the system choose an unused one. The number is read before the
    // probe is destroyed, which closes the socket, so connecting to that port afterwards finds no
    // listener.
    probe.listen(QHostAddress::LocalHost);
    return QByteArray::number(probe.serverPort());
}

} // namespace

TEST_F(MailSessionServer, ConnectsWithTheAddressTrimmedAndLowerCasedAndListsFolders) {
    DovecotAccount dovecot = DovecotAccount::create("session-list");
    MailSessionService session;
    // Upper case and surrounding spaces are added to a valid address; the login works only if the
    // session normalizes it, and the address and user name it reports must be the normalized form
    // too.
    runTask(session.connectAccount("  " + dovecot.account.address.toUpper() + " ",
                                   dovecot.account.password));
    EXPECT_TRUE(session.isConnected());
    EXPECT_EQ(session.address(), dovecot.account.address);
    EXPECT_EQ(session.accountSettings()->userName, dovecot.account.address);

    // Of these four only Projects turns up in the expected keys below. The three archive names,
    // one plural and one Korean, check that such mailboxes are left out of the listing.
    for (const char* name : {"Projects", "Archive", "Old archives", "아카이브"})
        runTask(dovecot.client->createMailbox(QString::fromUtf8(name)));
    // One read and one unread message, so that the total of 2 and the unread count of 1 cannot be
    // mistaken for each other.
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("one"), {"\\Seen"}));
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("two")));

    const QList<MailFolder> folders = runTask(session.listFolders());
    QStringList keys;
    for (const MailFolder& folder : folders)
        keys.append(folder.key);
    EXPECT_EQ(keys,
              (QStringList{"__all__", "INBOX", "Sent", "Drafts", "Projects", "Junk", "Trash"}));
    // Fatal, because the lines below index up to the seventh folder.
    ASSERT_EQ(folders.size(), 7);
    EXPECT_EQ(folders[0].displayName, QStringLiteral("전체메일"));
    EXPECT_EQ(folders[0].kind, MailFolderKind::all);
    EXPECT_EQ(*folders[0].mailbox, QStringLiteral("INBOX"));
    // The all-mail entry is backed by the INBOX mailbox, so both entries must show the same
    // counts.
    for (const MailFolder& folder : {folders[0], folders[1]}) {
        EXPECT_EQ(folder.messageCount, 2);
        EXPECT_EQ(folder.unreadCount, 1);
    }
    const QStringList names = {"전체메일", "받은메일함", "보낸메일함", "임시보관함",
                               "Projects", "스팸메일함", "휴지통"};
    for (qsizetype i = 0; i < folders.size(); ++i)
        EXPECT_EQ(folders[i].displayName, names[i]);
    EXPECT_EQ(folders[4].kind, MailFolderKind::custom);
}

TEST_F(MailSessionServer, FetchesPagesFromTheNewestWithTheAttachmentMark) {
    SessionAccount account = SessionAccount::create("session-pages");
    // 119 plain messages and then the fixture make 120, with the fixture as the newest. Pages of
    // 50 therefore hold 120 to 71, 70 to 21 and 20 to 1, and a fourth page is empty rather than an
    // error.
    for (int i = 1; i < 120; ++i)
        account.append("INBOX", simpleMessage(QStringLiteral("message %1").arg(i)));
    account.append("INBOX", mailFixture("attachments-korean.eml"));
    const MailFolder inbox = account.folder("INBOX");

    const QList<MailListItem> first = runTask(account.session->fetchMessagePage(inbox, 50, 1));
    EXPECT_EQ(ids(first), idRange(120, 71));
    // The count is that of the whole mailbox, not of the page just fetched.
    EXPECT_EQ(account.session->selectedMessageCount(), 120);
    EXPECT_EQ(account.session->selectedMailbox(), QStringLiteral("INBOX"));
    EXPECT_EQ(ids(runTask(account.session->fetchMessagePage(inbox, 50, 2))), idRange(70, 21));
    EXPECT_EQ(ids(runTask(account.session->fetchMessagePage(inbox, 50, 3))), idRange(20, 1));
    EXPECT_TRUE(runTask(account.session->fetchMessagePage(inbox, 50, 4)).isEmpty());

    ASSERT_FALSE(first.isEmpty());
    // The mark is already known from the listing, while the body and the attachment list stay
    // empty until the message is opened.
    EXPECT_TRUE(first[0].hasAttachments);
    EXPECT_EQ(first[0].subject, QStringLiteral("첨부 파일 보냅니다"));
    EXPECT_FALSE(first[0].bodyLoaded);
    EXPECT_TRUE(first[0].attachments.isEmpty());
    EXPECT_FALSE(first[1].hasAttachments);
    EXPECT_EQ(first[1].subject, QStringLiteral("message 119"));
    EXPECT_EQ(first[1].senderName, QStringLiteral("Sender"));
    EXPECT_EQ(first[1].message->mailbox, QStringLiteral("INBOX"));
    // The handle needs the mailbox's UIDVALIDITY next to the UID, since IMAP UIDs identify a
    // message only together with it; zero is not a valid value.
    EXPECT_NE(first[1].message->uidValidity, 0u);

    // The all-mail folder pages the inbox.
    EXPECT_EQ(ids(runTask(account.session->fetchMessagePage(account.folder("__all__"), 50, 3))),
              idRange(20, 1));
    EXPECT_TRUE(
        runTask(account.session->fetchMessagePage(account.folder("Drafts"), 50, 1)).isEmpty());
    // Fetching a page from an empty folder still selects it, so the count drops from 120 to 0.
    EXPECT_EQ(account.session->selectedMessageCount(), 0);
}

TEST_F(MailSessionServer, DatesMailWithoutADateHeaderByItsArrival) {
    SessionAccount account = SessionAccount::create("session-arrival");
    const quint32 uid =
        account.append("INBOX", "From: <a@brindle.test>\r\nSubject: undated\r\n\r\nx\r\n");
    const QList<MailListItem> page =
        runTask(account.session->fetchMessagePage(account.folder("INBOX"), 50, 1));
    ASSERT_EQ(page.size(), 1);
    // The inspector's fetch works on its selected mailbox, so this select has to come first. It
    // supplies the server's own arrival time to compare with.
    runTask(account.inspector().select(QStringLiteral("INBOX")));
    mail::imap::FetchRequest request;
    request.internalDate = true;
    const auto arrival =
        runTask(account.inspector().fetch(mail::imap::SequenceSet::single(uid), request));
    ASSERT_EQ(arrival.size(), 1);
    ASSERT_TRUE(arrival[0].internalDate.isValid());
    // With no Date header to parse, the listed date must equal the server's INTERNALDATE exactly.
    EXPECT_EQ(page[0].date, arrival[0].internalDate);
}

TEST_F(MailSessionServer, OpensTheFixtureCorpusAndMarksEachMessageSeenOnce) {
    SessionAccount account = SessionAccount::create("session-open");
    const QStringList fixtures = {"plain.eml",       "html.eml",
                                  "related-cid.eml", "attachments-korean.eml",
                                  "cp949.eml",       "gbk.eml"};
    for (const QString& name : fixtures)
        account.append("INBOX", mailFixture(name));
    const QList<MailListItem> page =
        runTask(account.session->fetchMessagePage(account.folder("INBOX"), 50, 1));
    // Six messages fit on one page of 50, so the loop below opens the whole corpus.
    ASSERT_EQ(page.size(), fixtures.size());

    QHash<QString, MailListItem> opened;
    for (const MailListItem& item : page) {
        EXPECT_FALSE(item.seen);
        const MailListItem full = runTask(account.session->loadFullMessage(item));
        EXPECT_TRUE(full.seen);
        EXPECT_TRUE(full.bodyLoaded);
        EXPECT_EQ(full.id, item.id);
        // Asks the server for the flag, as the returned item alone could claim seen without
        // anything having been stored.
        EXPECT_TRUE(account.flagsOf("INBOX", item.message->uid).contains("\\Seen"));
        // Keyed by subject, so the subjects of the fixtures must differ from each other; a
        // duplicate would replace the earlier entry.
        opened.insert(full.subject, full);
    }
    // The lookups use operator[], which inserts a default item for a missing key. This check comes
    // first so that a wrongly decoded subject is reported as such.
    ASSERT_TRUE(opened.contains(QStringLiteral("똠방각하 회의록")));
    // 똠 is absent from the KS X 1001 set behind plain EUC-KR and exists only in the CP949
    // extension, so a decoder limited to the former loses it. The next check does the same for 镕,
    // which GBK has and GB2312 lacks.
    EXPECT_TRUE(opened[QStringLiteral("똠방각하 회의록")].plainText->contains(
        QStringLiteral("똠방각하께서")));
    EXPECT_TRUE(opened[QStringLiteral("朱镕基 会议")].plainText->contains(QStringLiteral("镕")));
    // The image that the HTML refers to must arrive inside the HTML as a data URL, so that showing
    // it needs no further part.
    EXPECT_TRUE(
        opened[QStringLiteral("Logo draft")].html->contains(QLatin1String("data:image/png")));
    const MailListItem& withFiles = opened[QStringLiteral("첨부 파일 보냅니다")];
    ASSERT_EQ(withFiles.attachments.size(), 3);
    EXPECT_EQ(withFiles.attachments[0].fileName, QStringLiteral("보고서.pdf"));
    EXPECT_EQ(withFiles.attachments[1].fileName, QStringLiteral("견적서.xlsx"));

    // Opening an opened message again stores no flag: another client's "unread" stays.
    const MailListItem again = opened[QStringLiteral("Weekly   report")];
    const quint32 uid = again.message->uid;
    runTask(account.inspector().select(QStringLiteral("INBOX")));
    const QList<QByteArray> seen = {"\\Seen"};
    // Clears the flag behind the session's back. The item in hand still says it was opened, and
    // the second open must rely on that and not mark the message again.
    runTask(account.inspector().store(mail::imap::SequenceSet::single(uid),
                                      mail::imap::ImapClient::StoreMode::Remove, seen));
    const MailListItem reopened = runTask(account.session->loadFullMessage(again));
    EXPECT_TRUE(reopened.bodyLoaded);
    EXPECT_FALSE(account.flagsOf("INBOX", uid).contains("\\Seen"));
}

TEST_F(MailSessionServer, AMessageOverTenMebibytesComesWithoutItsAttachment) {
    SessionAccount account = SessionAccount::create("session-large");
    // 11 MiB of content grows to 15,379,116 base64 characters before line breaks, well over the
    // limit in the test name, while the HTML part stays tiny.
    const auto [listed, full] = openAppended(
        account, withAttachment("Content-Type: text/html; charset=utf-8\r\n\r\n"
                                "<p>See the <b>file</b>.</p>",
                                "Content-Type: application/zip\r\n"
                                "Content-Disposition: attachment; filename=\"data.zip\"\r\n",
                                QByteArray(11 * 1024 * 1024, 'x')));
    EXPECT_TRUE(listed.hasAttachments);
    // The message is flagged as partial, but its text and the attachment's name and size are still
    // complete; just the attachment's content is missing.
    EXPECT_TRUE(full.message->partial);
    EXPECT_EQ(full.html, QStringLiteral("<p>See the <b>file</b>.</p>"));
    ASSERT_EQ(full.attachments.size(), 1);
    EXPECT_EQ(full.attachments[0].fileName, QStringLiteral("data.zip"));
    EXPECT_FALSE(full.attachments[0].content);
    EXPECT_GT(full.attachments[0].sizeBytes, 10 * 1024 * 1024);
}

TEST_F(MailSessionServer, FetchesTheAttachmentOfATwelveMegabyteMessageByteForByte) {
    SessionAccount account = SessionAccount::create("session-section");
    // The buffer starts uninitialized, and 12,000,000 bytes divide evenly into 3,000,000 quint32
    // values, so the fill below reaches each byte. The fixed seed makes the same file on each run,
    // and random data exposes a shifted or dropped block that repeated bytes would hide.
    QByteArray file(12 * 1000 * 1000, Qt::Uninitialized);
    QRandomGenerator random(12);
    random.fillRange(reinterpret_cast<quint32*>(file.data()), file.size() / 4);
    const MailListItem full =
        openAppended(account, withAttachment("Content-Type: text/plain\r\n\r\nThe scan.",
                                             "Content-Type: application/pdf\r\n", file))
            .second;
    EXPECT_EQ(full.plainText, QStringLiteral("The scan."));
    ASSERT_EQ(full.attachments.size(), 1);
    const MailAttachmentInfo& listed = full.attachments[0];
    // The attachment headers give no file name, so this one is made up by the session, with an
    // extension that fits application/pdf.
    EXPECT_EQ(listed.fileName, QStringLiteral("attachment.pdf"));
    EXPECT_FALSE(listed.content);
    // The size shown is the decoded size, near enough.
    EXPECT_NEAR(double(listed.sizeBytes), double(file.size()), file.size() * 0.001);

    // Too small a limit fetches nothing and leaves the session as it was.
    EXPECT_THROW(runTask(account.session->fetchAttachment(full, listed, 1024 * 1024)),
                 mail::MailError);
    // Uses the same session right after the refused fetch, which shows that the refusal left no
    // half-read reply behind. The encoded part, about 16.4 million bytes, also fits under this
    // limit of 20,971,520.
    const MailAttachmentInfo fetched = runTask(
        account.session->fetchAttachment(full, listed, 20 * 1024 * 1024), std::chrono::seconds(60));
    EXPECT_EQ(fetched.sizeBytes, file.size());
    ASSERT_TRUE(fetched.content);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both twelve-million-byte
    // arrays.
    EXPECT_TRUE(*fetched.content == file);
    EXPECT_EQ(fetched.fileName, listed.fileName);
    // Fetching a part marks nothing seen beyond what opening did.
    EXPECT_TRUE(account.flagsOf("INBOX", full.message->uid).contains("\\Seen"));
}

TEST_F(MailSessionServer, SearchesWithKoreanTextForTheNewestMatches) {
    SessionAccount account = SessionAccount::create("session-search");
    // Ids follow the order of appending: message 1 matches by its subject, message 3 by its body
    // only, and 2 and 4 do not match.
    account.append("INBOX", simpleMessage(QStringLiteral("주간 회의 안내")));
    account.append("INBOX", simpleMessage(QStringLiteral("점심 메뉴")));
    account.append("INBOX", simpleMessage(QStringLiteral("Room"), "회의실을 예약했습니다.\r\n"));
    account.append("INBOX", simpleMessage(QStringLiteral("Unrelated")));
    const MailFolder inbox = account.folder("INBOX");

    // The spaces around the query must not take part in the match. Results come newest first, so 3
    // stands before 1.
    const QList<MailListItem> found = runTask(account.session->searchMessages(inbox, " 회의 ", 50));
    EXPECT_EQ(ids(found), (QStringList{"3", "1"}));
    // The limit keeps the newest match, not the first one the server would report.
    EXPECT_EQ(ids(runTask(account.session->searchMessages(inbox, QStringLiteral("회의"), 1))),
              QStringList{"3"});
    EXPECT_TRUE(
        runTask(account.session->searchMessages(inbox, QStringLiteral("없는말"), 50)).isEmpty());
    EXPECT_TRUE(
        runTask(account.session->searchMessages(account.folder("Sent"), QStringLiteral("회의"), 50))
            .isEmpty());
    // The search without results still moved the selection to the folder searched.
    EXPECT_EQ(account.session->selectedMailbox(), QStringLiteral("Sent"));
}

TEST_F(MailSessionServer, CreatesAndDeletesTheUsersOwnFolders) {
    SessionAccount account = SessionAccount::create("session-folders");
    // The name is trimmed before the mailbox is created, so key and display name both lack the
    // spaces.
    const MailFolder created = runTask(account.session->createFolder(QStringLiteral("  보고서 ")));
    EXPECT_EQ(created.key, QStringLiteral("보고서"));
    EXPECT_EQ(created.displayName, QStringLiteral("보고서"));
    EXPECT_EQ(created.kind, MailFolderKind::custom);
    EXPECT_NO_THROW(account.folder(QStringLiteral("보고서")));

    // A name of blanks is empty once trimmed and fails with its own message, under the general
    // server kind.
    const MailGatewayError unnamed =
        failureOf<MailGatewayError>(account.session->createFolder(QStringLiteral("   ")));
    EXPECT_EQ(unnamed.kind(), MailGatewayFailureKind::server);
    EXPECT_EQ(unnamed.message(), QStringLiteral("메일함 이름을 입력해주세요."));
    // Covers the inbox, the all-mail entry and a special-use folder, each refused with the same
    // message.
    for (const char* key : {"INBOX", "__all__", "Trash"}) {
        const MailFolder builtIn = account.folder(QString::fromLatin1(key));
        EXPECT_EQ(failureOf<MailGatewayError>(account.session->deleteFolder(builtIn)).message(),
                  QStringLiteral("기본 메일함은 삭제할 수 없습니다."))
            << key;
    }
    runTask(account.session->deleteFolder(account.folder(QStringLiteral("보고서"))));
    // The lookup throws when the folder is not listed, which proves the deletion here and the
    // creation further up.
    EXPECT_THROW(account.folder(QStringLiteral("보고서")), std::runtime_error);
}

TEST_F(MailSessionServer, ARefusedPasswordIsAnAuthenticationFailure) {
    const MailAccount account = createMailAccount("session-wrong");
    MailSessionService session;
    const MailGatewayError error = failureOf<MailGatewayError>(
        session.connectAccount(account.address, QStringLiteral("not-the-password")));
    EXPECT_EQ(error.kind(), MailGatewayFailureKind::authentication);
    EXPECT_EQ(error.message(), QStringLiteral("이메일 또는 비밀번호가 올바르지 않습니다."));
    // The refused login leaves address and settings in place, unlike a disconnect, which clears
    // the settings. Even so, the session counts as not connected, and operations fail with a state
    // error.
    EXPECT_EQ(session.address(), account.address);
    EXPECT_TRUE(session.accountSettings());
    EXPECT_THROW(runTask(session.listFolders()), MailSessionStateError);
}

TEST_F(MailSessionServer, AClosedPortIsANetworkFailure) {
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", freePort());
    const MailGatewayError error = connectFailure();
    EXPECT_EQ(error.kind(), MailGatewayFailureKind::network);
    EXPECT_EQ(error.message(), QStringLiteral("메일 서버에 연결할 수 없습니다. 네트워크 상태를 "
                                              "확인하거나 잠시 후 다시 시도해주세요."));
}

TEST_F(MailSessionServer, ASilentServerIsATimeOutAfterTenSeconds) {
    QTcpServer silent;
    // A listening socket completes the TCP handshake without anyone accepting the connection, so
    // the connect itself succeeds and the wait is for data that never comes. That is what sets
    // this apart from the closed port.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", QByteArray::number(silent.serverPort()));
    const MailGatewayError error = connectFailure();
    EXPECT_EQ(error.kind(), MailGatewayFailureKind::timeout);
    EXPECT_EQ(
        error.message(),
        QStringLiteral("메일 서버 응답이 없습니다. 네트워크 상태를 확인하고 다시 시도해주세요."));
}

TEST_F(MailSessionServer, ACertificateForAnotherHostIsATlsFailure) {
    // The server presents a certificate issued for other-host and would go on to greet normally,
    // which leaves the host name as the reason for the failure.
    ScriptedServer server(ScriptedServer::Mode::tls, QStringLiteral("other-host"));
    server.send("* OK ready\r\n");
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", QByteArray::number(server.port()));
    const MailGatewayError error = connectFailure();
    EXPECT_EQ(error.kind(), MailGatewayFailureKind::tls);
    EXPECT_EQ(error.message(), QStringLiteral("메일 서버의 보안 인증서를 확인하지 못했습니다. 잠시 "
                                              "후 다시 시도해주세요."));
}

TEST_F(MailSessionServer, ALoginRefusedForAnotherReasonIsAServerFailure) {
    ScriptedServer server;
    // The login is refused with NO, just as for a wrong password; the response code UNAVAILABLE in
    // place of AUTHENTICATIONFAILED is what must lead to the server kind, so that the user is not
    // told the password is wrong.
    server.send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n")
        .expect("^a1 AUTHENTICATE PLAIN$", "+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 NO [UNAVAILABLE] Service temporarily unavailable\r\n");
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", QByteArray::number(server.port()));
    const MailGatewayError error = connectFailure();
    EXPECT_EQ(error.kind(), MailGatewayFailureKind::server);
    EXPECT_EQ(error.message(),
              QStringLiteral("메일 서버에 로그인하지 못했습니다. 잠시 후 다시 시도해주세요."));
}

TEST_F(MailSessionServer, ALostConnectionComesBackButADisconnectedSessionStaysClosed) {
    SessionAccount account = SessionAccount::create("session-disconnect");
    const MailFolder inbox = account.folder("INBOX");
    account.append("INBOX", simpleMessage("kept"));
    // As when the server ends an idle session: the next operation connects again.
    account.session->requireConnectedClient().disconnectFromServer();
    EXPECT_FALSE(account.session->isConnected());
    // The fetch succeeds because the settings of the first login are still held and allow a new
    // one.
    EXPECT_EQ(runTask(account.session->fetchMessagePage(inbox, 50, 1)).size(), 1);
    EXPECT_TRUE(account.session->isConnected());

    runTask(account.session->disconnect());
    EXPECT_FALSE(account.session->isConnected());
    // Signing out drops the settings, so there is nothing left to reconnect with and the same
    // fetch now fails.
    EXPECT_FALSE(account.session->accountSettings());
    const MailSessionStateError closed =
        failureOf<MailSessionStateError>(account.session->fetchMessagePage(inbox, 50, 1));
    EXPECT_EQ(QString::fromStdString(closed.what()),
              QStringLiteral("메일 서버에 연결되어 있지 않습니다."));
    EXPECT_THROW(account.session->requireConnectedClient(), MailSessionStateError);
}

TEST_F(MailSessionServer, AReconnectThatFailsSaysWhyAndARefusedPasswordIsNotTriedAgain) {
    // The first server takes the login and then hangs up, as after an idle time-out.
    ScriptedServer first;
    acceptLogin(first).close();
    // Read while the first server is still listening, because the second one has to take over
    // exactly this port.
    const quint16 port = first.port();
    const ScopedEnvironment env("BRINDLE_IMAP_PORT", QByteArray::number(port));
    MailSessionService session;
    runTask(session.connectAccount(QStringLiteral("me@brindle.test"), QStringLiteral("pw")));
    // The hang-up is noticed only while events are processed; without this wait the next operation
    // could still meet the old connection.
    ASSERT_TRUE(waitUntil([&] { return !session.isConnected(); }));

    // Meanwhile the password was changed: the same port now refuses it, and takes one
    // connection only, so a second login attempt would fail as a network failure.
    first.QTcpServer::close();
    ScriptedServer second;
    second.send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n")
        .expect("^a1 AUTHENTICATE PLAIN$", "+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n");
    // The second server must stop listening before it can be bound to the old port. The qualified
    // call is the socket's own close, whereas the plain close() chained to the first script is a
    // step of that script.
    second.QTcpServer::close();
    ASSERT_TRUE(second.listen(QHostAddress::LocalHost, port));

    // The operation that reconnects and the one queued behind it both learn why.
    const auto reconnecting = started(session.listFolders());
    // The folder can be empty, since the failed reconnect ends this operation before any command
    // is sent for it.
    const auto queued = started(session.fetchMessagePage(MailFolder{}, 50, 1));
    ASSERT_TRUE(waitUntil([&] { return reconnecting->done && queued->done; }));
    EXPECT_EQ(gatewayKindOf(*reconnecting), MailGatewayFailureKind::authentication);
    EXPECT_EQ(gatewayKindOf(*queued), MailGatewayFailureKind::authentication);
    // Asked after both have failed, this one must report the stored reason without another login.
    const MailGatewayError later = failureOf<MailGatewayError>(session.listFolders());
    EXPECT_EQ(later.kind(), MailGatewayFailureKind::authentication);
    EXPECT_EQ(later.message(), QStringLiteral("이메일 또는 비밀번호가 올바르지 않습니다."));
    EXPECT_TRUE(second.mismatch().isEmpty()) << second.mismatch().toStdString();
    // The two lines are the AUTHENTICATE command and the credentials of a single attempt.
    EXPECT_EQ(second.lines().size(), 2) << "one login, not one per operation";
}

TEST_F(MailSessionServer, SigningOutLogsOutAtOnceAndDropsTheOperationsStillQueued) {
    ScriptedServer server;
    acceptLogin(server)
        .expect("^a2 LIST ", "* LIST (\\HasNoChildren) \"/\" INBOX\r\na2 OK done\r\n")
        // Not the STATUS of the listing, nor the queued operations' commands.
        .expect("^a3 LOGOUT$", "* BYE bye\r\na3 OK done\r\n");
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", QByteArray::number(server.port()));
    MailSessionService session;
    runTask(session.connectAccount(QStringLiteral("me@brindle.test"), QStringLiteral("pw")));

    // Started in this order, the first listing occupies the connection and the three after it wait
    // their turn when disconnect is called.
    const auto running = started(session.listFolders());
    QList<std::shared_ptr<Outcome>> queued;
    for (int i = 0; i < 3; ++i)
        queued.append(started(session.listFolders()));
    runTask(session.disconnect(), std::chrono::seconds(5));
    ASSERT_TRUE(waitUntil([&] {
        return running->done && std::all_of(queued.cbegin(), queued.cend(),
                                            [](const auto& outcome) { return outcome->done; });
    }));
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
    EXPECT_TRUE(server.scriptDone());
    // Two lines for the login, then LIST and LOGOUT. A listing allowed to continue would have sent
    // STATUS as a3, which the script would report as a mismatch.
    EXPECT_EQ(server.lines().size(), 4);
    for (const auto& outcome : queued) {
        // Must be fatal, because rethrowing a null exception pointer is undefined. The running
        // listing is only required to end; how it ended is left open.
        ASSERT_TRUE(outcome->error);
        EXPECT_THROW(std::rethrow_exception(outcome->error), MailSessionStateError);
    }
}

TEST_F(MailSessionServer, AFolderWhoseStatusIsRefusedIsListedWithoutCounts) {
    ScriptedServer server;
    // The patterns accept mailbox names with or without quotes, as IMAP allows both. The refusal
    // of a4 sits between two successes, so the test sees whether the listing carries on
    // afterwards.
    acceptLogin(server)
        .expect("^a2 LIST ", "* LIST (\\HasNoChildren) \"/\" INBOX\r\n"
                             "* LIST (\\HasNoChildren) \"/\" Locked\r\n"
                             "* LIST (\\HasNoChildren \\Trash) \"/\" Trash\r\na2 OK done\r\n")
        .expect("^a3 STATUS \"?INBOX\"? ", "* STATUS INBOX (MESSAGES 4 UNSEEN 2)\r\na3 OK done\r\n")
        .expect("^a4 STATUS \"?Locked\"? ", "a4 NO [NOPERM] Permission denied\r\n")
        .expect("^a5 STATUS \"?Trash\"? ",
                "* STATUS Trash (MESSAGES 1 UNSEEN 0)\r\na5 OK done\r\n");
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", QByteArray::number(server.port()));
    MailSessionService session;
    runTask(session.connectAccount(QStringLiteral("me@brindle.test"), QStringLiteral("pw")));
    const QList<MailFolder> folders = runTask(session.listFolders());
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
    // Three mailboxes from the server plus the all-mail entry in front, which shifts INBOX to
    // index 1.
    ASSERT_EQ(folders.size(), 4);
    EXPECT_EQ(folders[1].key, QStringLiteral("INBOX"));
    EXPECT_EQ(folders[1].messageCount, 4);
    EXPECT_EQ(folders[2].key, QStringLiteral("Locked"));
    EXPECT_EQ(folders[2].messageCount, 0);
    EXPECT_EQ(folders[2].unreadCount, 0);
    // The kind comes with the \Trash attribute in the LIST reply.
    EXPECT_EQ(folders[3].kind, MailFolderKind::trash);
    EXPECT_EQ(folders[3].messageCount, 1) << "the folders after it keep their counts";
}

TEST_F(MailSessionServer, ASearchTheServerRefusesIsRepeatedOnSendersAndSubjects) {
    ScriptedServer server;
    server.send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n")
        .expect("^a1 AUTHENTICATE PLAIN$", "+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 OK [CAPABILITY IMAP4rev1 UIDPLUS] in\r\n")
        .expect("^a2 LIST ", "* LIST (\\HasNoChildren \\Sent) \"/\" Sent\r\na2 OK done\r\n")
        .expect("^a3 STATUS \"?Sent\"? ", "* STATUS Sent (MESSAGES 3 UNSEEN 0)\r\na3 OK done\r\n")
        .expect("^a4 SELECT \"?Sent\"?$", "* 3 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\na4 OK done\r\n")
        .expect("^a5 UID SEARCH TEXT \"?report\"?$", "a5 NO [CANNOT] No full-text index\r\n")
        // In the sent folder the other side is the recipient.
        .expect("^a6 UID SEARCH OR TO \"?report\"? SUBJECT \"?report\"?$",
                "* SEARCH 2 3\r\na6 OK done\r\n")
        .expect("^a7 UID FETCH 2:3 ",
                "* 1 FETCH (UID 2 FLAGS (\\Seen) RFC822.SIZE 10 ENVELOPE (NIL \"Q1 report\" NIL "
                "NIL NIL NIL NIL NIL NIL NIL) BODYSTRUCTURE (\"text\" \"plain\" NIL NIL NIL "
                "\"7bit\" 1 1))\r\na7 OK done\r\n");
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", QByteArray::number(server.port()));
    MailSessionService session;
    runTask(session.connectAccount(QStringLiteral("me@brindle.test"), QStringLiteral("pw")));
    const QList<MailFolder> folders = runTask(session.listFolders());
    // The server lists no INBOX, and so no all-mail entry is added either.
    ASSERT_EQ(folders.size(), 1);
    const QList<MailListItem> found =
        runTask(session.searchMessages(folders[0], QStringLiteral("report"), 50));
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
    // The search names UIDs 2 and 3 but the fetch returns only 2, as when a message is removed in
    // between. The absent one is skipped rather than listed empty.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].subject, QStringLiteral("Q1 report"));
    // The value comes from the UIDVALIDITY in the SELECT reply.
    EXPECT_EQ(found[0].message->uidValidity, 7u);
    // The same knowledge of the sent folder made the fallback search use TO.
    EXPECT_TRUE(found[0].sentFolder);
}
