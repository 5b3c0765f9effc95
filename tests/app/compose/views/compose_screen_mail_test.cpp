/*
 * Runs the compose screen against a real mail server. Each test signs in to an account created for
 * it, opens the form on a new mail, a stored draft or a reply, and presses the form's own buttons.
 * The outcome is then checked in three places: the widgets, the folders on the server and the
 * messages spooled for delivery. signIn() has to come first, because the other helpers use the
 * session and the client it sets up. Sending and saving go on after the click, so the tests wait
 * for the close callback or for the dialog's error mode before they check anything.
 */
#include <algorithm>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "compose/state/compose_state.h"
#include "compose/views/recipient_chip_field.h"
#include "compose/views/send_progress_dialog.h"
#include "compose_screen_fixture.h"
#include "mail/mime/mime_message.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "support/mail_server_fixture.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// A draft another client stored: a Bcc, an image by Content-ID and a file.
const QByteArray kStoredDraft =
    "From: me@brindle.test\r\n"
    "To: kim@example.com\r\n"
    "Cc: lee@example.com\r\n"
    "Bcc: park@example.com\r\n"
    "Subject: =?UTF-8?B?7ZqM7J2Y?=\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"mix\"\r\n"
    "\r\n"
    "--mix\r\n"
    "Content-Type: multipart/related; boundary=\"rel\"\r\n"
    "\r\n"
    "--rel\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "\r\n"
    "<p>Agenda</p><img src=\"cid:dot@brindle.test\">\r\n"
    "--rel\r\n"
    "Content-Type: image/png; name=\"dot.png\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-ID: <dot@brindle.test>\r\n"
    "Content-Disposition: inline; filename=\"dot.png\"\r\n"
    "\r\n"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgAAACAAAB4iG8"
    "MwAAAABJRU5ErkJggg==\r\n"
    "--rel--\r\n"
    "--mix\r\n"
    "Content-Type: application/pdf; name=\"plan.pdf\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Disposition: attachment; filename=\"plan.pdf\"\r\n"
    "\r\n"
    "JVBERi0xLjQ=\r\n"
    "--mix--\r\n";

// The compose screen of a signed-in controller on a fresh Dovecot account.
class ComposeScreenMailTest : public ::testing::Test {
protected:
    // Done once, before the first test of the suite opens a connection.
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    // Creates the account, then makes the controller look signed in to it: a token, the account
    // address and a connected mail session. The token is a fixed text; the mail server is given
    // the account's own password.
    void signIn(const QString& prefix) {
        dovecot = DovecotAccount::create(prefix);
        scene.controller.sessionToken = QStringLiteral("session-token");
        scene.account().accountAddress = dovecot.account.address;
        runTask(scene.controller.mailSession->connectAccount(dovecot.account.address,
                                                             dovecot.account.password));
    }

    MailboxState& mailbox() { return scene.controller.state<MailboxState>(); }

    // Makes Drafts the current folder and puts its messages into the mailbox state, as if the user
    // had opened it. The account must have a drafts folder, since currentFolder is dereferenced
    // below. Each call fetches again, so it also shows what a save has left on the server.
    QList<MailListItem> showDrafts() {
        const QList<MailFolder> folders = runTask(scene.controller.mailSession->listFolders());
        for (const MailFolder& folder : folders) {
            if (folder.kind == MailFolderKind::drafts)
                mailbox().currentFolder = folder;
        }
        mailbox().messages = runTask(
            scene.controller.mailSession->fetchMessagePage(*mailbox().currentFolder, 50, 1));
        return mailbox().messages;
    }

    // The one stored draft, with its body, as a click in Drafts opens it.
    MailListItem openedDraft() {
        const QList<MailListItem> drafts = showDrafts();
        EXPECT_EQ(drafts.size(), 1);
        // A function that returns a value cannot use ASSERT, so value(0) and value_or() supply an
        // empty item where the list or the result is empty, and the failed expectation is still
        // reported.
        const std::optional<MailListItem> draft = runTask(mailbox().loadDraft(drafts.value(0)));
        EXPECT_TRUE(draft);
        return draft.value_or(MailListItem());
    }

    // Asks through the account's own client and not the app's session, so the count does not
    // depend on what the app believes it has stored.
    quint32 countOf(const QString& name) { return runTask(dovecot.client->status(name)).messages; }

    RecipientChipField* field(const QString& key) { return scene.find<RecipientChipField>(key); }

    // A separator in the text turns it into chips once the edit has finished.
    void type(const QString& key, const QString& text) {
        field(key)->input()->setText(text);
        QCoreApplication::processEvents();
    }

    void write(const QString& to, const QString& subject, const QString& body) {
        type(QStringLiteral("compose-to"), to);
        scene.screen->subjectInput()->setText(subject);
        // Replaces the whole body, including anything the form put there when it opened.
        scene.screen->editor()->textEdit()->setPlainText(body);
    }

    void click(const QString& key) { scene.find<QAbstractButton>(key)->click(); }

    // Members are destroyed in reverse order, dovecot before scene, so the controller is disposed
    // here while the account still exists. The scene's destructor calls dispose() again, which
    // therefore has to bear a second call.
    ~ComposeScreenMailTest() override { scene.controller.dispose(); }

    ComposeScene scene;
    DovecotAccount dovecot;
};

} // namespace

TEST_F(ComposeScreenMailTest, AStoredDraftOpensWithItsAddressesImageAndFile) {
    signIn(QStringLiteral("screendraft"));
    // Stored through the client, not the app, so the form has to cope with a message it did not
    // write.
    runTask(dovecot.client->append(QStringLiteral("Drafts"), kStoredDraft, {"\\Draft"}));
    // A draft is passed without a source, so the content of the form comes from the draft alone.
    scene.open({std::nullopt, openedDraft(), ComposeMode::newMessage});

    EXPECT_EQ(field(QStringLiteral("compose-to"))->recipients(), QStringList{"kim@example.com"});
    EXPECT_EQ(field(QStringLiteral("compose-cc"))->recipients(), QStringList{"lee@example.com"});
    EXPECT_EQ(field(QStringLiteral("compose-bcc"))->recipients(), QStringList{"park@example.com"});
    // The header holds the subject as a Base64 encoded word, which has to arrive in the field
    // decoded.
    EXPECT_EQ(scene.screen->subjectInput()->text(), QStringLiteral("회의"));
    EXPECT_TRUE(scene.body().startsWith(QStringLiteral("Agenda")));
    // The stored HTML refers to the image by cid:. The editor must hold the picture itself, as a
    // data URL.
    EXPECT_TRUE(
        scene.screen->editor()->toHtml().contains(QStringLiteral("data:image/png;base64,")));
    // The inline image belongs to the body, so only the PDF is listed as an attachment.
    ASSERT_EQ(scene.screen->attachments().size(), 1);
    EXPECT_EQ(scene.screen->attachments()[0].fileName, QStringLiteral("plan.pdf"));
    EXPECT_EQ(scene.screen->attachments()[0].content, QByteArray("%PDF-1.4"));
}

TEST_F(ComposeScreenMailTest, SendDeliversStoresTheSentCopyAndCloses) {
    signIn(QStringLiteral("screensend"));
    scene.open();
    write(QStringLiteral("a@brindle.test, b@brindle.test"), QStringLiteral("인사"),
          QStringLiteral("안녕하세요."));
    // This text has no separator, so it may not be a chip yet when Send is pressed. It still has
    // to count as a recipient.
    type(QStringLiteral("compose-bcc"), QStringLiteral("hidden@brindle.test"));
    click(QStringLiteral("compose-send"));

    ASSERT_TRUE(QTest::qWaitFor([this] { return scene.closes == 1; }, 60'000));
    EXPECT_EQ(scene.controller.noticeText, QStringLiteral("메일을 보냈습니다."));
    const QList<Spooled> spooled = spooledFor(dovecot.account.address);
    ASSERT_EQ(spooled.size(), 1);
    // The envelope names three recipients, two from To and one from Bcc, while the message itself
    // must have no Bcc header that would show the hidden one to the others.
    EXPECT_EQ(texts(spooled[0].envelope.value(QStringLiteral("to"))).size(), 3);
    const mail::mime::MimeMessage sent = mail::mime::MimeMessage::parse(spooled[0].message);
    EXPECT_EQ(sent.subject(), QStringLiteral("인사"));
    EXPECT_TRUE(sent.rawHeader("Bcc").isEmpty());
    EXPECT_EQ(countOf(QStringLiteral("Sent")), 1u);
    // The dialog has gone with the form.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !scene.root.findChild<SendProgressDialog*>(); }));
}

TEST_F(ComposeScreenMailTest, AFailedSendKeepsWhatWasWritten) {
    signIn(QStringLiteral("screenrefused"));
    scene.open();
    write(QStringLiteral("reject@brindle.test"), QStringLiteral("거절"), QStringLiteral("본문"));
    click(QStringLiteral("compose-send"));
    // A failed send does not close the form, so the error mode is the sign to wait for. The dialog
    // may not exist yet when first asked, hence the null check.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            auto* dialog = scene.root.findChild<SendProgressDialog*>();
            return dialog && dialog->mode() == SendProgressMode::error;
        },
        60'000));
    EXPECT_EQ(scene.closes, 0);
    EXPECT_EQ(field(QStringLiteral("compose-to"))->recipients(),
              QStringList{"reject@brindle.test"});
    EXPECT_EQ(scene.screen->subjectInput()->text(), QStringLiteral("거절"));
    EXPECT_EQ(scene.body(), QStringLiteral("본문"));
    // A refused mail must leave no copy in Sent.
    EXPECT_EQ(countOf(QStringLiteral("Sent")), 0u);
    // Send has to be usable again, so that the address can be corrected and the mail tried once
    // more.
    EXPECT_TRUE(scene.find<QAbstractButton>(QStringLiteral("compose-send"))->isEnabled());
}

TEST_F(ComposeScreenMailTest, SavingAnEditedDraftReplacesIt) {
    signIn(QStringLiteral("screensave"));
    runTask(dovecot.client->append(QStringLiteral("Drafts"), kStoredDraft, {"\\Draft"}));
    scene.open({std::nullopt, openedDraft(), ComposeMode::newMessage});
    scene.screen->subjectInput()->setText(QStringLiteral("회의 (수정)"));
    click(QStringLiteral("compose-save"));
    // A second press while the first save runs stores nothing more.
    click(QStringLiteral("compose-save"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return scene.closes == 1; }, 30'000));
    EXPECT_EQ(scene.controller.noticeText, QStringLiteral("임시보관함에 저장했습니다."));
    const QList<MailListItem> drafts = showDrafts();
    // One draft shows two things at once: the old version is gone, and the second press added
    // none.
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts[0].subject, QStringLiteral("회의 (수정)"));
    // Loaded again from the server, so the checks below cover what was stored. Bcc and the
    // attachment were not touched in the form and must survive the save.
    const MailListItem reopened = runTask(mailbox().loadDraft(drafts[0])).value();
    EXPECT_EQ(reopened.bcc, QStringList{"park@example.com"});
    ASSERT_EQ(reopened.attachments.size(), 1);
    EXPECT_EQ(reopened.attachments[0].fileName, QStringLiteral("plan.pdf"));
}

TEST_F(ComposeScreenMailTest, AReplyNamesItsSourceSoThatItThreads) {
    signIn(QStringLiteral("screenthread"));
    // The source is itself an answer: it has an ID of its own, plan-2, and refers to plan-1. The
    // reply has to build on both.
    runTask(dovecot.client->append(QStringLiteral("INBOX"), "From: Kim <kim@example.com>\r\n"
                                                            "To: me@brindle.test\r\n"
                                                            "Subject: Plan\r\n"
                                                            "Message-ID: <plan-2@example.com>\r\n"
                                                            "References: <plan-1@example.com>\r\n"
                                                            "\r\n"
                                                            "Shall we meet?\r\n"));
    const QList<MailFolder> folders = runTask(scene.controller.mailSession->listFolders());
    // The result is dereferenced at once, so the account must list an inbox.
    const MailFolder inbox = *std::find_if(folders.begin(), folders.end(), [](const MailFolder& f) {
        return f.kind == MailFolderKind::inbox;
    });
    QList<MailListItem> page =
        runTask(scene.controller.mailSession->fetchMessagePage(inbox, 50, 1));
    ASSERT_EQ(page.size(), 1);
    // The reply quotes the text of its source, so the full message is loaded before the form
    // opens.
    const MailListItem source = runTask(scene.controller.mailSession->loadFullMessage(page[0]));
    scene.open({source, std::nullopt, ComposeMode::reply});
    EXPECT_EQ(field(QStringLiteral("compose-to"))->recipients(), QStringList{"kim@example.com"});
    EXPECT_EQ(scene.screen->subjectInput()->text(), QStringLiteral("Re: Plan"));
    EXPECT_TRUE(scene.body().contains(QStringLiteral("Shall we meet?")));
    click(QStringLiteral("compose-send"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return scene.closes == 1; }, 60'000));
    const QList<Spooled> spooled = spooledFor(dovecot.account.address);
    ASSERT_EQ(spooled.size(), 1);
    const mail::mime::MimeMessage sent = mail::mime::MimeMessage::parse(spooled[0].message);
    // In-Reply-To names the direct source alone, while References takes over the source's chain
    // and adds the source at the end: plan-1, then plan-2.
    EXPECT_EQ(sent.rawHeader("In-Reply-To"), QByteArray("<plan-2@example.com>"));
    // A long header may be folded over several lines; simplified() turns each break into one
    // space, so the folding does not affect the comparison.
    EXPECT_EQ(sent.rawHeader("References").simplified(),
              QByteArray("<plan-1@example.com> <plan-2@example.com>"));
}
