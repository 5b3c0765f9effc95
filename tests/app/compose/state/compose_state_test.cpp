/*
 * Runs sending and saving in the compose state against a mail server and checks what the user is
 * told, what lies in the folders and what went out for delivery. Each test that connects signs in
 * under its own prefix, so that its counts start from an empty account. The controller's texts and
 * the send figures show the app's side, while folder counts and spooled messages show the
 * server's. Tasks are either run to their end or deliberately left pending while a second call is
 * made.
 */
#include <utility>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "compose/state/compose_state.h"
#include "core/app_controller.h"
#include "mail/imap/fetch_request.h"
#include "mail/mime/mime_message.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "support/mail_server_fixture.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

using Figures = QList<std::pair<int, int>>;

// A refused recipient and a missing connection both have to end in this one text, without the
// cause in it.
const QString kSendFailure =
    QStringLiteral("메일을 보내지 못했습니다. 받는 사람과 네트워크 연결을 확인해주세요.");

// A signed-in controller whose session is connected to a fresh Dovecot account.
class ComposeStateTest : public ::testing::Test {
protected:
    // Runs once, ahead of every connection made by signIn().
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    void signIn(const QString& prefix) {
        dovecot = DovecotAccount::create(prefix);
        controller.initDefaults();
        controller.sessionToken = QStringLiteral("session-token");
        runTask(controller.mailSession->connectAccount(dovecot.account.address,
                                                       dovecot.account.password));
    }

    // The tests rely on getting the same object at each call, since they read figures and flags
    // that an earlier call left behind.
    ComposeState& compose() { return controller.state<ComposeState>(); }
    MailboxState& mailbox() { return controller.state<MailboxState>(); }

    MailFolder folder(const QString& key) {
        const QList<MailFolder> folders = runTask(controller.mailSession->listFolders());
        for (const MailFolder& candidate : folders) {
            if (candidate.key == key)
                return candidate;
        }
        // An ASSERT cannot be used in a function that returns a value. The exception ends the test
        // as a failure instead.
        throw std::runtime_error("no folder");
    }

    // Asks the server through the account's own client, not through the session under test.
    quint32 countOf(const QString& mailbox) {
        return runTask(dovecot.client->status(mailbox)).messages;
    }

    // Shows the Drafts folder as the mail home would, and returns its items.
    QList<MailListItem> showDrafts() {
        // Makes Drafts the shown folder, which later decides whether the list is reloaded after a
        // draft was replaced or sent.
        mailbox().currentFolder = folder(QStringLiteral("Drafts"));
        mailbox().messages =
            runTask(controller.mailSession->fetchMessagePage(*mailbox().currentFolder, 50, 1));
        return mailbox().messages;
    }

    // The send figures at every change of the compose state.
    void recordFigures() {
        // Call this before the send. The pair in place at the first notification is recorded too,
        // so a list that begins with 0 of 3 shows that the total was known before anyone was told.
        QObject::connect(&compose(), &AreaState::changed, &compose(), [this] {
            // Each change of the figures once; the bytes of a message notify in between.
            const std::pair<int, int> now{compose().sendDone, compose().sendTotal};
            if (figures.isEmpty() || figures.back() != now)
                figures.append(now);
        });
    }

    // Members are destroyed in reverse order: figures, then the account, then the controller.
    // Disposing first ends the controller's work while the list its notifications write to and the
    // account it uses still exist.
    ~ComposeStateTest() override { controller.dispose(); }

    AppController controller;
    DovecotAccount dovecot;
    Figures figures;
};

// The draft tests pass an empty list, as a draft needs no recipient to be stored.
ComposeData composed(QStringList to, bool individual = false) {
    ComposeData data;
    data.to = std::move(to);
    data.subject = QStringLiteral("Weekly");
    data.plainText = QStringLiteral("Hello");
    data.html = QStringLiteral("<p>Hello</p>");
    data.individualSend = individual;
    return data;
}

} // namespace

TEST_F(ComposeStateTest, AnIndividualSendCountsMessagesAndRemovesTheEditedDraft) {
    signIn(QStringLiteral("composeindividual"));
    runTask(compose().saveDraft(composed({}), std::nullopt));
    // The draft is needed as a listed item, because sendMail() takes the edited draft in that form
    // to remove it afterwards.
    const QList<MailListItem> drafts = showDrafts();
    ASSERT_EQ(drafts.size(), 1);
    recordFigures();

    const ComposeData data =
        composed({QStringLiteral("a@brindle.test"), QStringLiteral("b@brindle.test"),
                  QStringLiteral("c@brindle.test")},
                 true);
    EXPECT_TRUE(runTask(compose().sendMail(data, drafts[0]), std::chrono::seconds(60)));
    // One message goes to each recipient, so three recipients make a total of 3 and each finished
    // message raises the first number by one. The same 3 must be found in the spool and in Sent.
    EXPECT_EQ(figures, (Figures{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_FALSE(compose().sendingMail);
    EXPECT_EQ(controller.noticeText, QStringLiteral("메일을 보냈습니다."));
    EXPECT_EQ(spooledFor(dovecot.account.address).size(), 3);
    EXPECT_EQ(countOf(QStringLiteral("Sent")), 3u);
    EXPECT_EQ(countOf(QStringLiteral("Drafts")), 0u);
    // The shown Drafts list was reloaded.
    EXPECT_TRUE(mailbox().messages.isEmpty());
}

TEST_F(ComposeStateTest, ANormalSendCountsRecipientsOnceItIsDone) {
    signIn(QStringLiteral("composenormal"));
    recordFigures();
    const ComposeData data =
        composed({QStringLiteral("a@brindle.test"), QStringLiteral("b@brindle.test"),
                  QStringLiteral("c@brindle.test")});
    EXPECT_TRUE(runTask(compose().sendMail(data, std::nullopt), std::chrono::seconds(60)));
    // One message serves all three recipients. While it is under way it counts as a single thing
    // to do, 0 of 1; once done, the figures switch to recipients, 3 of 3. The spool holds one
    // message, not three.
    EXPECT_EQ(figures, (Figures{{0, 1}, {3, 3}}));
    EXPECT_EQ(compose().sendDataFraction, 1.0);
    EXPECT_EQ(spooledFor(dovecot.account.address).size(), 1);
}

TEST_F(ComposeStateTest, ARefusedSendSaysWhyAndKeepsTheDraft) {
    signIn(QStringLiteral("composerefused"));
    runTask(compose().saveDraft(composed({}), std::nullopt));
    const QList<MailListItem> drafts = showDrafts();
    ASSERT_EQ(drafts.size(), 1);

    const ComposeData data = composed({QStringLiteral("reject@brindle.test")});
    // The draft may go only after a successful send. Here the recipient is refused, so it stays
    // for another try and nothing is filed in Sent.
    EXPECT_FALSE(runTask(compose().sendMail(data, drafts[0])));
    EXPECT_EQ(controller.errorText, kSendFailure);
    EXPECT_FALSE(compose().sendingMail);
    // The figures remain where the failed send left them and are not reset to a total of 0.
    EXPECT_EQ(std::make_pair(compose().sendDone, compose().sendTotal), std::make_pair(0, 1));
    EXPECT_EQ(countOf(QStringLiteral("Sent")), 0u);
    EXPECT_EQ(countOf(QStringLiteral("Drafts")), 1u);
}

TEST_F(ComposeStateTest, ASecondSendWhileOneRunsIsRefused) {
    signIn(QStringLiteral("composetwice"));
    const ComposeData data = composed({QStringLiteral("a@brindle.test")});
    // Runs as far as its first wait before it returns, so the flag is set on the next line
    // although no event loop has run yet. The task is kept and finished later.
    QCoro::Task<bool> first = compose().sendMail(data, std::nullopt);
    EXPECT_TRUE(compose().sendingMail);
    EXPECT_FALSE(runTask(compose().sendMail(data, std::nullopt)));
    EXPECT_TRUE(runTask(std::move(first), std::chrono::seconds(60)));
    // One message shows that the refused call added none and did not disturb the first.
    EXPECT_EQ(spooledFor(dovecot.account.address).size(), 1);
}

TEST_F(ComposeStateTest, WithoutAConnectionTheSendFailsWithItsFixedText) {
    // The same preparation as signIn() but without connecting an account: the app has its token
    // and no mail session to use.
    controller.initDefaults();
    controller.sessionToken = QStringLiteral("session-token");
    EXPECT_FALSE(
        runTask(compose().sendMail(composed({QStringLiteral("a@brindle.test")}), std::nullopt)));
    EXPECT_EQ(controller.errorText, kSendFailure);
    // Saving has its own error text, which replaces the one that the send left in errorText.
    EXPECT_FALSE(runTask(compose().saveDraft(composed({}), std::nullopt)));
    EXPECT_EQ(controller.errorText, QStringLiteral("임시저장하지 못했습니다."));
}

TEST_F(ComposeStateTest, SavingReplacesOnlyTheEditedDraftAndReloadsOnlyThen) {
    signIn(QStringLiteral("composesave"));
    // Another client's draft, which no save may touch.
    runTask(dovecot.client->append(QStringLiteral("Drafts"), simpleMessage(QStringLiteral("other")),
                                   {"\\Draft"}));
    QList<MailListItem> drafts = showDrafts();
    ASSERT_EQ(drafts.size(), 1);

    // A new draft while Drafts is shown leaves the list as it was.
    ComposeData first = composed({});
    first.subject = QStringLiteral("first");
    EXPECT_TRUE(runTask(compose().saveDraft(first, std::nullopt)));
    EXPECT_EQ(controller.noticeText, QStringLiteral("임시보관함에 저장했습니다."));
    EXPECT_EQ(mailbox().messages.size(), 1);
    EXPECT_EQ(countOf(QStringLiteral("Drafts")), 2u);

    // The list is behind the server now, with one entry against two, so it has to be fetched again
    // before the new draft can be picked from it.
    drafts = showDrafts();
    // Goes by subject, so that the order of the two drafts does not matter.
    const MailListItem edited =
        drafts[0].subject == QStringLiteral("first") ? drafts[0] : drafts[1];
    ComposeData second = composed({});
    second.subject = QStringLiteral("second");
    EXPECT_TRUE(runTask(compose().saveDraft(second, edited)));
    QStringList subjects;
    for (const MailListItem& item : mailbox().messages)
        subjects.append(item.subject);
    subjects.sort();
    // Read from the shown list without fetching it here, so it proves the reload as well: "first"
    // was replaced by "second", and the other client's draft is still there. Sorting takes the
    // order out of the comparison.
    EXPECT_EQ(subjects, (QStringList{"other", "second"}));
}

TEST_F(ComposeStateTest, ADoubleSaveStoresOneDraft) {
    signIn(QStringLiteral("composedouble"));
    // Both calls pass no draft to replace, so a second save let through would store another draft
    // instead of updating the first. It is refused while the first is pending, not queued.
    QCoro::Task<bool> first = compose().saveDraft(composed({}), std::nullopt);
    EXPECT_FALSE(runTask(compose().saveDraft(composed({}), std::nullopt)));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(countOf(QStringLiteral("Drafts")), 1u);
}

TEST_F(ComposeStateTest, ASentReplySetsNoFlagOnItsSource) {
    signIn(QStringLiteral("composereply"));
    runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage(QStringLiteral("asks"))));
    const auto flagsOfSource = [this] {
        // Selects the mailbox again each time, so that the flags are the server's current ones. If
        // nothing is fetched or no flags are sent, the result is an empty list.
        runTask(dovecot.client->select(QStringLiteral("INBOX")));
        mail::imap::FetchRequest request;
        request.flags = true;
        const auto fetched =
            runTask(dovecot.client->fetch(mail::imap::SequenceSet::single(1), request));
        QList<QByteArray> flags = fetched.value(0).flags.value_or(QList<QByteArray>{});
        // Only the first session that selects the mailbox sees \Recent.
        flags.removeAll("\\Recent");
        return flags;
    };
    // Taken before the reply goes out, so the comparison is with the server's real starting flags
    // and not with an assumed list.
    const QList<QByteArray> before = flagsOfSource();
    ComposeData reply = composed({QStringLiteral("sender@brindle.test")});
    // Ties the reply to its source. It has to reach the In-Reply-To header of the sent message,
    // yet must not lead to \Answered or another flag on the source.
    reply.sourceMessageId = QStringLiteral("<asks@brindle.test>");
    EXPECT_TRUE(runTask(compose().sendMail(reply, std::nullopt), std::chrono::seconds(60)));
    EXPECT_EQ(flagsOfSource(), before);
    const QList<Spooled> spooled = spooledFor(dovecot.account.address);
    ASSERT_EQ(spooled.size(), 1);
    EXPECT_EQ(mail::mime::MimeMessage::parse(spooled[0].message).rawHeader("In-Reply-To"),
              QByteArray("<asks@brindle.test>"));
}
