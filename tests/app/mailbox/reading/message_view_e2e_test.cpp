/*
 * Runs the message view against a Dovecot server, from the click on a list row to the text on
 * screen. Messages are appended to INBOX first, then start() signs in and the fixture finds their
 * rows. One test follows a mail through opening, starring and saving its attachment to disk; the
 * other leaves a mail while its body is still on the way. Server work arrives through the event
 * loop, so the checks that depend on it wait with a time limit.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "mailbox/reading/message_attachments_section.h"
#include "mailbox/reading/message_header_view.h"
#include "mailbox/session/attachment_file_name.h"
#include "message_view_fixture.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The bytes run through 0 to 250 over and over, so they include NUL, CR, LF and values above 127.
// A path that treated the file as text would alter them and fail the final comparison.
QByteArray pdfBytes() {
    QByteArray bytes("%PDF-1.4\n");
    for (int i = 0; i < 3000; ++i)
        bytes.append(static_cast<char>(i % 251));
    return bytes;
}

// Base64 is cut into lines of 76 characters, the longest MIME allows. For the 3009 bytes of
// pdfBytes() that is 4012 characters, or 52 full lines and one of 60. The colon in the file name
// is deliberate input for the safe-name check, as Windows does not accept it in names.
QByteArray messageWithAttachment(const QString& subject, const QByteArray& file) {
    QByteArray encoded = file.toBase64();
    QByteArray wrapped;
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        wrapped += encoded.mid(at, 76) + "\r\n";
    return "From: Minji Kim <minji@example.com>\r\n"
           "To: home@example.com, second@example.com\r\n"
           "Subject: " +
           subject.toUtf8() +
           "\r\n"
           "Date: Tue, 05 Mar 2024 14:07:00 +0900\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
           "--b1\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
           "Report attached.\r\n"
           "--b1\r\nContent-Type: application/pdf; name=\"q1:report.pdf\"\r\n"
           "Content-Disposition: attachment; filename=\"q1:report.pdf\"\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           wrapped + "--b1--\r\n";
}

class MessageViewE2eTest : public MessageViewE2eFixture {
protected:
    // Waits for the loading flag to drop and returns false after kServerMs. With no load running
    // it returns true at once, so a test that means to catch a load must check the flag first.
    bool bodiesSettled() {
        return QTest::qWaitFor([&] { return !mailbox().messageBodyLoading; }, kServerMs);
    }
};

} // namespace

TEST_F(MessageViewE2eTest, AClickedRowShowsThePaneAndSavesItsAttachmentUnderTheSafeName) {
    const QByteArray file = pdfBytes();
    // Appended before start(), so that the message is already in INBOX when the list is first
    // loaded.
    runTask(dovecot.client->append(
        QStringLiteral("INBOX"), messageWithAttachment(QStringLiteral("Quarterly report"), file)));
    start();
    MailListRow* row = rowNamed(QStringLiteral("Quarterly report"));
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_EQ(home->contentKey(), QStringLiteral("message"));
    // Checked without waiting: the click itself has to put the pane into its loading state, before
    // the server's answer is handled.
    EXPECT_EQ(pane->bodyState(), QStringLiteral("loading"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pane->bodyState() == QStringLiteral("text"); }, kServerMs));
    ASSERT_TRUE(mailbox().openMessage->bodyLoaded);
    EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("message-header-subject"))->text(),
              QStringLiteral("Quarterly report"));
    EXPECT_EQ(pane->header()->senderText(), QStringLiteral("Minji Kim  <minji@example.com>"));
    EXPECT_EQ(pane->header()->recipientsRow()->value(), QStringLiteral("home@example.com 외 1명"));
    EXPECT_TRUE(pane->findChild<QLabel*>(QStringLiteral("message-detail-text"))
                    ->text()
                    .contains(QStringLiteral("Report attached.")));

    // The star flips at once and stays flipped once the server has it.
    auto* star = pane->findChild<QToolButton*>(QStringLiteral("message-header-star"));
    ASSERT_TRUE(star);
    EXPECT_FALSE(star->property("flagged").toBool());
    QTest::mouseClick(star, Qt::LeftButton);
    EXPECT_TRUE(star->property("flagged").toBool());
    // A fixed wait, because the star is already set and a condition on it would hold at once. It
    // leaves time for the server's answer, so a refused change could show as an error or a star
    // that flipped back.
    QTest::qWait(500);
    EXPECT_TRUE(mailbox().openMessage->flagged);
    EXPECT_TRUE(star->property("flagged").toBool());
    EXPECT_FALSE(root.controller()->errorText);

    auto* section = pane->findChild<MessageAttachmentsSection*>();
    ASSERT_TRUE(section && section->isVisible());
    ASSERT_EQ(section->tiles().size(), 1);
    MessageAttachmentTile* tile = section->tiles().first();
    ASSERT_TRUE(tile->saveButton()->isEnabled());
    const QString listed = mailbox().openMessage->attachments.first().fileName;
    // The expected name comes from the same function the app uses, so this checks that the list
    // and the dialog both apply it, not what the resulting name looks like.
    const QString safe = AttachmentFileName::safeBaseName(QStringLiteral("q1:report.pdf"));
    EXPECT_EQ(listed, safe);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    tile->saveButton()->click();
    QFileDialog* dialog = nullptr;
    // The dialog is looked up afresh on each try, since it may not exist yet when the click
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = root.window()->findChild<QFileDialog*>(QStringLiteral("attachment-save-dialog"));
        return dialog && dialog->isVisible();
    }));
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().first()).fileName(), safe);
    const QString target = QDir(folder.path()).filePath(safe);
    dialog->selectFile(target);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    // Only the existence of the target is awaited and its bytes are read right after, so the file
    // must be complete by the time it appears under its final name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(target); }, kServerMs));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), file);
    // The bytes went in through a temporary file that is gone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{safe});
}

TEST_F(MessageViewE2eTest, ALateBodyNeverReopensOrReplacesWhatTheUserLeft) {
    runTask(
        dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("메일 A", "A body.\r\n")));
    runTask(
        dovecot.client->append(QStringLiteral("INBOX"), simpleMessage("메일 B", "B body.\r\n")));
    start();

    // Back before A's body arrives: A stays closed.
    MailListRow* first = rowNamed(QStringLiteral("메일 A"));
    ASSERT_TRUE(first);
    QTest::mouseClick(first, Qt::LeftButton);
    // The load must still be running here; otherwise going back would say nothing about a body
    // that arrives late.
    ASSERT_TRUE(mailbox().messageBodyLoading);
    QTest::mouseClick(pane->findChild<QWidget*>(QStringLiteral("message-detail-back")),
                      Qt::LeftButton);
    ASSERT_TRUE(bodiesSettled());
    // Events queued behind the end of the load get a chance to run, so a pane that reopened
    // slightly later would be noticed.
    QTest::qWait(100);
    EXPECT_FALSE(mailbox().openMessage);
    EXPECT_EQ(home->contentKey(), QStringLiteral("list"));
    EXPECT_TRUE(pane->shownBodyId().isEmpty());

    // B opened while A still loads: B's body is the one shown.
    MailListRow* again = rowNamed(QStringLiteral("메일 A"));
    ASSERT_TRUE(again);
    const QString idOfA = again->item().id;
    QTest::mouseClick(again, Qt::LeftButton);
    QTest::mouseClick(pane->findChild<QWidget*>(QStringLiteral("message-detail-back")),
                      Qt::LeftButton);
    MailListRow* second = rowNamed(QStringLiteral("메일 B"));
    ASSERT_TRUE(second);
    const QString idOfB = second->item().id;
    QTest::mouseClick(second, Qt::LeftButton);
    ASSERT_TRUE(bodiesSettled());
    ASSERT_TRUE(mailbox().openMessage);
    EXPECT_EQ(mailbox().openMessage->id, idOfB);
    // The state settles first and the pane follows, so the shown id gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->shownBodyId() == idOfB; }, kServerMs));
    EXPECT_NE(pane->shownBodyId(), idOfA);
    EXPECT_TRUE(pane->findChild<QLabel*>(QStringLiteral("message-detail-text"))
                    ->text()
                    .contains(QStringLiteral("B body.")));
}
