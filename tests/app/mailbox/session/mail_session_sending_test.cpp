/*
 * Sends and saves composed mail through the session and compares three places: the messages the
 * test SMTP server spooled, with their envelopes, the copies in Sent or Drafts, and the progress
 * reported to the caller. Submission comes first and the Sent copy after it, so a refused send
 * must leave no copy, and a refused copy must not turn a delivered message into a failure. The
 * last test replaces the IMAP side with a scripted server, because it needs an APPEND that is
 * refused.
 */
#include <utility>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "mail/net/mail_error.h"
#include "mail_session_fixture.h"
#include "mailbox/session/mail_message_handle.h"
#include "mailbox/session/mail_session_state_error.h"
#include "support/failure_of.h"
#include "support/run_task.h"
#include "support/scoped_environment.h"
#include "support/scripted_server.h"

using namespace brindle;
using namespace brindle::test;
using mail::mime::MimeMessage;

namespace {

using Progress = QList<std::pair<int, int>>;

class MailSessionSending : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }
};

// Carries both a plain text and an HTML body. With individual set, each To address gets a message
// of its own.
ComposeData composed(QStringList to, bool individual = false) {
    ComposeData data;
    data.to = std::move(to);
    data.subject = QStringLiteral("주간 보고");
    data.plainText = QStringLiteral("본문입니다.");
    data.html = QStringLiteral("<p>본문입니다.</p>");
    data.individualSend = individual;
    return data;
}

// The callback keeps a reference, so the list has to outlive the send.
std::function<void(int, int)> recordInto(Progress& progress) {
    return [&progress](int done, int total) { progress.append({done, total}); };
}

// The messages of a mailbox, oldest first, parsed.
QList<MimeMessage> messagesIn(SessionAccount& account, const QString& mailbox) {
    QList<MimeMessage> messages;
    const quint32 count = account.countOf(mailbox);
    // An empty mailbox has no sequence number 1, so there is no valid range to fetch.
    if (count == 0)
        return messages;
    runTask(account.inspector().select(mailbox));
    const mail::imap::FetchRequest request = mail::imap::FetchRequest::wholeMessage();
    // Sequence numbers run from 1 to the count without gaps, while UIDs may have holes after
    // deletions.
    const auto fetched =
        runTask(account.inspector().fetch(mail::imap::SequenceSet::range(1, count), request,
                                          mail::imap::ImapClient::Numbers::Sequence));
    for (const auto& message : fetched)
        messages.append(MimeMessage::parse(message.sections.value(QByteArray())));
    return messages;
}

// Gives an empty string for no To address or several, so comparing with one address also proves
// that the others are not named.
QString onlyTo(const MimeMessage& message) {
    return message.to().size() == 1 ? message.to().front().address : QString();
}

} // namespace

TEST_F(MailSessionSending, AnIndividualSendGoesOutOncePerToAddress) {
    SessionAccount account = SessionAccount::create(QStringLiteral("individual"));
    ComposeData data = composed({QStringLiteral("a@brindle.test"), QStringLiteral("b@brindle.test"),
                                 QStringLiteral("c@brindle.test")},
                                true);
    // The Cc address is in every one of the three envelopes, so that recipient gets three copies.
    data.cc = {QStringLiteral("d@brindle.test")};
    Progress progress;
    runTask(account.session->sendComposed(data, recordInto(progress)), std::chrono::seconds(60));

    EXPECT_EQ(progress, (Progress{{1, 3}, {2, 3}, {3, 3}}));
    const QList<Spooled> spooled = spooledFor(account.dovecot.account.address);
    ASSERT_EQ(spooled.size(), 3);
    // Message i belongs to To address i, both in its header and in its envelope. The other To
    // addresses appear in neither, which is the point of an individual send.
    for (int i = 0; i < 3; ++i) {
        const MimeMessage message = MimeMessage::parse(spooled[i].message);
        EXPECT_EQ(onlyTo(message), data.to[i]);
        EXPECT_EQ(message.cc().value(0).address, QStringLiteral("d@brindle.test"));
        EXPECT_EQ(message.subject(), data.subject);
        EXPECT_EQ(texts(spooled[i].envelope.value("to")),
                  (QStringList{data.to[i], QStringLiteral("d@brindle.test")}));
        EXPECT_EQ(spooled[i].envelope.value("from").toString(), account.dovecot.account.address);
    }
    const QList<MimeMessage> sent = messagesIn(account, QStringLiteral("Sent"));
    ASSERT_EQ(sent.size(), 3);
    // The Sent copies follow the To order as well, and they are stored as already read, so one's
    // own mail does not show up as unread.
    EXPECT_EQ(onlyTo(sent[2]), QStringLiteral("c@brindle.test"));
    EXPECT_TRUE(account.flagsOf(QStringLiteral("Sent"), 1).contains("\\Seen"));
}

TEST_F(MailSessionSending, ANormalSendIsOneMessageAndBccStaysInTheEnvelopeAndTheSentCopy) {
    SessionAccount account = SessionAccount::create(QStringLiteral("normal"));
    // Three To addresses and 40 in Bcc make one message with 43 envelope recipients, yet the
    // progress total is 3.
    ComposeData data = composed({QStringLiteral("a@brindle.test"), QStringLiteral("b@brindle.test"),
                                 QStringLiteral("c@brindle.test")});
    // Enough to fold the header over many lines.
    for (int i = 0; i < 40; ++i)
        data.bcc.append(QStringLiteral("hidden%1@brindle.test").arg(i));
    Progress progress;
    QList<std::pair<qint64, qint64>> written;
    const auto recordWritten = [&written](qint64 done, qint64 total) {
        written.append({done, total});
    };
    runTask(account.session->sendComposed(data, recordInto(progress), recordWritten),
            std::chrono::seconds(60));

    EXPECT_EQ(progress, (Progress{{3, 3}}));
    // The DATA block's bytes, from none to all of them, never going back.
    ASSERT_GE(written.size(), 2);
    // The first report comes before any byte is written, so a progress display can start from
    // zero.
    EXPECT_EQ(written.front().first, 0);
    EXPECT_EQ(written.back().first, written.back().second);
    for (qsizetype i = 1; i < written.size(); ++i)
        EXPECT_GE(written[i].first, written[i - 1].first);
    const QList<Spooled> spooled = spooledFor(account.dovecot.account.address);
    ASSERT_EQ(spooled.size(), 1);
    EXPECT_EQ(texts(spooled[0].envelope.value("to")), data.to + data.bcc);
    // Searches the raw bytes and not just the parsed header. A filter that dropped only the first
    // line of a folded Bcc header would leave the names on its continuation lines, where parsing
    // might not find them as Bcc.
    EXPECT_FALSE(spooled[0].message.contains("hidden"));
    EXPECT_TRUE(MimeMessage::parse(spooled[0].message).bcc().isEmpty());
    const QList<MimeMessage> sent = messagesIn(account, QStringLiteral("Sent"));
    ASSERT_EQ(sent.size(), 1);
    // The sender's own copy keeps the hidden recipients, since it is the record of whom the mail
    // went to.
    EXPECT_EQ(sent[0].bcc().size(), 40);
    EXPECT_EQ(sent[0].to().size(), 3);
}

TEST_F(MailSessionSending, ARefusedSendStoresNoSentCopy) {
    SessionAccount account = SessionAccount::create(QStringLiteral("refused"));
    // One good recipient and one the server rejects. The refusal of the second fails the whole
    // message, so the first gets nothing either, and no progress is reported.
    const ComposeData data =
        composed({QStringLiteral("ok@brindle.test"), QStringLiteral("reject-me@brindle.test")});
    Progress progress;
    const mail::MailError error =
        failureOf<mail::MailError>(account.session->sendComposed(data, recordInto(progress)));
    EXPECT_EQ(error.kind(), mail::ErrorKind::Server);
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_TRUE(spooledFor(account.dovecot.account.address).isEmpty());
    EXPECT_EQ(account.countOf(QStringLiteral("Sent")), 0u);
}

TEST_F(MailSessionSending, AnAddressSmtpCannotTakeFailsTheSendBeforeAnythingGoes) {
    // The bad address is the last of three individual messages. If it were checked only when its
    // turn came, a and b would already have been sent and progress would hold {1, 3} and {2, 3}.
    // The error kind InvalidInput, not Server, tells this apart from a refusal by the server.
    SessionAccount account = SessionAccount::create(QStringLiteral("badaddress"));
    const ComposeData data = composed({QStringLiteral("a@brindle.test"),
                                       QStringLiteral("b@brindle.test"), QStringLiteral("c<d@x.y")},
                                      true);
    Progress progress;
    const mail::MailError error =
        failureOf<mail::MailError>(account.session->sendComposed(data, recordInto(progress)));
    EXPECT_EQ(error.kind(), mail::ErrorKind::InvalidInput);
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_TRUE(spooledFor(account.dovecot.account.address).isEmpty());
    EXPECT_EQ(account.countOf(QStringLiteral("Sent")), 0u);
}

TEST_F(MailSessionSending, WithoutAConnectionNothingIsSubmitted) {
    MailSessionService session;
    const ComposeData data = composed({QStringLiteral("a@brindle.test")});
    // Sending has to ask for the connection before submitting. If it were needed only for the Sent
    // copy, the mail would be out by the time of the error. Taking the error by its type is the
    // whole check here.
    failureOf<MailSessionStateError>(session.sendComposed(data, {}));
    failureOf<MailSessionStateError>(session.saveDraft(data));
}

TEST_F(MailSessionSending, ADraftIsStoredAsDraftAndSeenAndReopensWithItsBcc) {
    SessionAccount account = SessionAccount::create(QStringLiteral("draft"));
    // A draft may lack what a send needs: there is no To address and no subject.
    ComposeData data = composed({});
    data.subject.clear();
    data.bcc = {QStringLiteral("secret@brindle.test")};
    data.attachments = {
        {QStringLiteral("report.PDF"), QByteArray(3000, 'x'), QStringLiteral("application/pdf")}};
    runTask(account.session->saveDraft(data));

    ASSERT_EQ(account.countOf(QStringLiteral("Drafts")), 1u);
    const QList<QByteArray> flags = account.flagsOf(QStringLiteral("Drafts"), 1);
    EXPECT_TRUE(flags.contains("\\Draft"));
    EXPECT_TRUE(flags.contains("\\Seen"));
    const QList<MailListItem> page =
        runTask(account.session->fetchMessagePage(account.folder(QStringLiteral("Drafts")), 50, 1));
    ASSERT_EQ(page.size(), 1);
    // Reads the draft back from the server, so the Bcc, the text and the attachment name with its
    // capitals have all survived being stored as MIME.
    const MailListItem opened = runTask(account.session->loadFullMessage(page[0]));
    EXPECT_EQ(opened.bcc, QStringList{QStringLiteral("secret@brindle.test")});
    EXPECT_EQ(opened.plainText.value_or(QString()), data.plainText);
    ASSERT_EQ(opened.attachments.size(), 1);
    EXPECT_EQ(opened.attachments[0].fileName, QStringLiteral("report.PDF"));
}

TEST_F(MailSessionSending, DeletingADraftRemovesThatOneMessageAlone) {
    SessionAccount account = SessionAccount::create(QStringLiteral("deldraft"));
    // Another client's message marked \Deleted but not expunged, and an inbox message under
    // the draft's UID, selected when the delete starts.
    account.append(QStringLiteral("Drafts"), simpleMessage(QStringLiteral("theirs")),
                   {"\\Deleted"});
    account.append(QStringLiteral("INBOX"), simpleMessage(QStringLiteral("inbox one")));
    account.append(QStringLiteral("INBOX"), simpleMessage(QStringLiteral("inbox two")));
    runTask(account.session->saveDraft(composed({QStringLiteral("a@brindle.test")})));
    const QList<MailListItem> drafts =
        runTask(account.session->fetchMessagePage(account.folder(QStringLiteral("Drafts")), 50, 1));
    ASSERT_EQ(drafts.size(), 2);
    const MailListItem mine = drafts[0].subject == QStringLiteral("theirs") ? drafts[1] : drafts[0];
    // The draft must share UID 2 with "inbox two", or the checks on the inbox below would prove
    // nothing.
    ASSERT_EQ(mine.message->uid, 2u);
    // Leaves the session on INBOX. A delete that did not go back to Drafts would hit UID 2 here.
    runTask(account.session->fetchMessagePage(account.folder(QStringLiteral("INBOX")), 50, 1));

    runTask(account.session->deleteMessage(mine));
    // The other client's message still stands with its \Deleted mark, so the delete did not
    // expunge the mailbox as a whole.
    EXPECT_EQ(account.countOf(QStringLiteral("Drafts")), 1u);
    EXPECT_TRUE(account.flagsOf(QStringLiteral("Drafts"), 1).contains("\\Deleted"));
    EXPECT_EQ(account.countOf(QStringLiteral("INBOX")), 2u);
    EXPECT_FALSE(account.flagsOf(QStringLiteral("INBOX"), 2).contains("\\Deleted"));

    // An item that names no message on the server is refused, never guessed at.
    MailListItem handmade = mine;
    handmade.message = nullptr;
    EXPECT_ANY_THROW(runTask(account.session->deleteMessage(handmade)));
}

TEST_F(MailSessionSending, AnAcceptedMessageWhoseSentCopyIsRefusedStillCountsAsSent) {
    const MailAccount user = createMailAccount(QStringLiteral("appendrefused"));
    ScriptedServer server;
    // The script follows the tags a1 to a3: log in, find the Sent folder by its \Sent attribute,
    // then store the copy. The APPEND is answered with NO at its command line, before the message
    // itself is asked for.
    server.send("* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n")
        .expect("^a1 AUTHENTICATE PLAIN$", "+ \r\n")
        .expect("^[A-Za-z0-9+/]+=*$", "a1 OK [CAPABILITY IMAP4rev1 UIDPLUS] in\r\n")
        .expect("^a2 LIST ", "* LIST (\\HasNoChildren \\Sent) \"/\" Sent\r\na2 OK done\r\n")
        .expect("^a3 APPEND \"?Sent\"? \\(\\\\Seen\\)", "a3 NO [OVERQUOTA] Quota exceeded\r\n");
    // Set before the session connects, so its IMAP connection goes to the script. Submission still
    // goes to the real test SMTP server, which is why the account has to exist there.
    const ScopedEnvironment port("BRINDLE_IMAP_PORT", QByteArray::number(server.port()));
    MailSessionService session;
    runTask(session.connectAccount(user.address, user.password));
    Progress progress;
    // An error from the send would be thrown here and fail the test, so returning normally is part
    // of what is checked. Reporting a failure for a delivered message would lead the user to send
    // it twice.
    runTask(
        session.sendComposed(composed({QStringLiteral("a@brindle.test")}), recordInto(progress)),
        std::chrono::seconds(60));
    EXPECT_EQ(progress, (Progress{{1, 1}}));
    EXPECT_EQ(spooledFor(user.address).size(), 1);
    // Shows that the session did try to store the copy and met the refusal, with no command out of
    // line with the script.
    EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
}
