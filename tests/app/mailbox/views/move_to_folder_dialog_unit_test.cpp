/*
 * Checks the dialog that moves mail to a folder, first its static rules and then its behaviour on
 * screen. The rules cover the count texts, the folders offered, the folder chosen at the start and
 * the sender that a continuing move would follow. The fixture then clicks through the dialog over
 * a hand-filled MailboxState, where a highlighted folder and a pending new name exclude each other
 * and a refusal leaves the dialog open with its reason.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/continue_move_dialog.h"
#include "mailbox/views/move_to_folder_dialog.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The key serves as the display name too, so expected lists and object names can be written with a
// single text.
MailFolder folder(const char* key, MailFolderKind kind, int messages = 0, int unread = 0) {
    return {QString::fromUtf8(key), QString::fromUtf8(key), kind, messages, unread, {}};
}

// Sets only the id, the sender and the sent flag, which are what these cases vary. The rest of the
// item keeps its defaults.
MailListItem mail(const char* id, const char* sender, bool fromSent = false) {
    MailListItem item;
    item.id = QString::fromLatin1(id);
    item.senderAddress = QString::fromUtf8(sender);
    item.sentFolder = fromSent;
    return item;
}

// Reduces folders to their keys in list order, so that a comparison checks the order too and a
// failure prints readable names.
QStringList keys(const QList<MailFolder>& folders) {
    QStringList out;
    for (const MailFolder& each : folders)
        out.append(each.key);
    return out;
}

// Tests pick folders by position: 1 is the inbox, 3 Drafts, 5 Trash and 6 a custom folder, so add
// new ones at the end. INBOX2 stands between the custom folders to show that the groups are made
// by kind and not by place in the list.
const QList<MailFolder> kFolders = {
    folder("__all__", MailFolderKind::all),   folder("INBOX", MailFolderKind::inbox),
    folder("Sent", MailFolderKind::sent),     folder("Drafts", MailFolderKind::drafts),
    folder("Spam", MailFolderKind::spam),     folder("Trash", MailFolderKind::trash),
    folder("보관", MailFolderKind::custom),   folder("INBOX2", MailFolderKind::inbox),
    folder("거래처", MailFolderKind::custom),
};

} // namespace

TEST(MoveToFolderDialogRules, CountTexts) {
    // Numbers stop at 999, so 1000 reads "999+", and zero shows nothing. The limit applies to the
    // number chosen: an inbox with 1000 unread of 5000 also gives "999+". Sent ignores its 3
    // unread and shows its total of 40.
    const struct {
        MailFolder folder;
        const char* shown;
    } cases[] = {
        {folder("보관", MailFolderKind::custom, 0), ""},
        {folder("보관", MailFolderKind::custom, 1), "1"},
        {folder("보관", MailFolderKind::custom, 999), "999"},
        {folder("보관", MailFolderKind::custom, 1000), "999+"},
        // The inbox counts its unread mail, its total when none is unread.
        {folder("INBOX", MailFolderKind::inbox, 40, 0), "40"},
        {folder("INBOX", MailFolderKind::inbox, 40, 3), "3"},
        {folder("INBOX", MailFolderKind::inbox, 5000, 1000), "999+"},
        {folder("Sent", MailFolderKind::sent, 40, 3), "40"},
    };
    for (const auto& [each, shown] : cases)
        EXPECT_EQ(MoveToFolderDialog::countText(each), QString::fromLatin1(shown))
            << each.key.toStdString() << " " << each.messageCount;
}

TEST(MoveToFolderDialogRules, TargetsAndTheInitialOne) {
    // The folder of all mail, spam and trash are in neither group. INBOX2 comes last because the
    // order of the list is kept.
    EXPECT_EQ(keys(MoveToFolderDialog::standardFolders(kFolders)),
              (QStringList{"INBOX", "Sent", "Drafts", "INBOX2"}));
    EXPECT_EQ(keys(MoveToFolderDialog::customFolders(kFolders)),
              (QStringList{QStringLiteral("보관"), QStringLiteral("거래처")}));

    // The choices are tried in order: the current folder if it is a target, then the first inbox,
    // then the first folder of any kind, which is how Spam comes up when there is no inbox. An
    // empty list gives nothing, even with a current folder set.
    const struct {
        const char* name;
        QList<MailFolder> folders;
        std::optional<MailFolder> current;
        std::optional<QString> chosen;
    } cases[] = {
        {"the current folder", kFolders, kFolders[6], QStringLiteral("보관")},
        {"a standard current folder", kFolders, kFolders[3], QStringLiteral("Drafts")},
        {"trash is no target: the first inbox", kFolders, kFolders[5], QStringLiteral("INBOX")},
        {"no current folder", kFolders, std::nullopt, QStringLiteral("INBOX")},
        {"no inbox: the first folder",
         {folder("Spam", MailFolderKind::spam), folder("보관", MailFolderKind::custom)},
         folder("Spam", MailFolderKind::spam),
         QStringLiteral("Spam")},
        {"no folders", {}, kFolders[1], std::nullopt},
    };
    for (const auto& [name, folders, current, chosen] : cases) {
        const std::optional<MailFolder> target =
            MoveToFolderDialog::chooseInitialTarget(folders, current);
        // Only the keys are compared, and a missing target stays empty, so "none chosen" cannot be
        // mistaken for a folder with an empty key.
        EXPECT_EQ(target ? std::optional(target->key) : std::nullopt, chosen) << name;
    }
}

TEST(MoveToFolderDialogRules, ARuleFollowsOneSenderOfReceivedMail) {
    const QString refused =
        QStringLiteral("계속 이동은 같은 발신자의 받은 메일만 선택해 설정할 수 있습니다.");
    // Addresses are compared after trimming and lowering their case, and the answer is the cleaned
    // form. One sent message among the selected is enough to refuse, even with the same address,
    // and so is a blank address or an empty selection.
    const struct {
        const char* name;
        QList<MailListItem> messages;
        QString answer;
    } cases[] = {
        {"one sender, any case and spaces",
         {mail("1", " Kim@Company.co.kr "), mail("2", "kim@company.co.kr")},
         QStringLiteral("kim@company.co.kr")},
        {"one of them from the sent folder",
         {mail("1", "kim@company.co.kr"), mail("2", "kim@company.co.kr", true)},
         refused},
        {"two senders", {mail("1", "kim@company.co.kr"), mail("2", "lee@company.co.kr")}, refused},
        {"no address", {mail("1", "  ")}, refused},
        {"nothing selected", {}, refused},
    };
    for (const auto& [name, messages, answer] : cases) {
        // The result holds either the address or a refusal with its text. Both are brought down to
        // one string so that a single column can state the outcome.
        const auto sender = MoveToFolderDialog::continueMoveSender(messages);
        const QString shown = std::holds_alternative<QString>(sender)
                                  ? std::get<QString>(sender)
                                  : std::get<MoveToFolderDialog::Refusal>(sender).text;
        EXPECT_EQ(shown, answer) << name;
    }
}

namespace {

// The dialog over a state filled by hand: these cases stop before any request.
class MoveToFolderDialogTest : public ::testing::Test {
protected:
    // The state is filled before the dialog is made, because the dialog picks its first target
    // from the current folder while it is being built. Both messages start selected and the second
    // is a sent one, so a continuing move is refused until a test narrows the selection.
    MoveToFolderDialogTest() {
        mailbox.folders = kFolders;
        mailbox.currentFolder = kFolders[1];
        mailbox.messages = {mail("1", "kim@company.co.kr"), mail("2", "kim@company.co.kr", true)};
        mailbox.selectedIds = {QStringLiteral("1"), QStringLiteral("2")};
        controller.provideTo(&window);
        // The callback only counts, so a test can tell that the dialog never asked to be closed by
        // finding closes still at 0.
        dialog = new MoveToFolderDialog(
            mailbox, std::nullopt, [this](bool) { ++closes; }, &window);
        window.resize(600, 700);
        dialog->resize(280, 600);
        window.show();
    }

    template <typename Widget>
    Widget* part(const QString& name) {
        auto* found = dialog->findChild<Widget*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Works for folder rows as well as for push buttons, since both are found as QAbstractButton.
    // Events are processed afterwards so that work queued by the click is done before the next
    // check.
    void click(const QString& name) {
        QTest::mouseClick(part<QAbstractButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A hidden error line counts as no error, whatever text it may still hold.
    QString shownError() {
        auto* line = part<QLabel>(QStringLiteral("mail-move-error"));
        return line->isVisibleTo(dialog) ? line->text() : QString();
    }
    // The one on show: a closed one goes at the next turn of an event loop.
    ContinueMoveDialog* confirmation() {
        for (auto* each : window.findChildren<ContinueMoveDialog*>())
            if (each->isVisible())
                return each;
        return nullptr;
    }

    AppController controller;
    MailboxState& mailbox = controller.state<MailboxState>();
    QWidget window;
    MoveToFolderDialog* dialog = nullptr;
    int closes = 0;
};

} // namespace

TEST_F(MoveToFolderDialogTest, ContinueMovingNeedsAnOwnFolderAndOneSendersReceivedMail) {
    ASSERT_EQ(dialog->target()->key, QStringLiteral("INBOX"));
    // The selection is unfit here as well, but the error is about the folder, so the kind of
    // folder is checked before the senders.
    click(QStringLiteral("mail-move-continue"));
    EXPECT_EQ(shownError(),
              QStringLiteral("계속 이동은 내 메일함을 선택했을 때 설정할 수 있습니다."));

    click(QStringLiteral("move-folder-보관"));
    EXPECT_EQ(dialog->target()->key, QStringLiteral("보관"));
    EXPECT_EQ(shownError(), QString()) << "a row's click clears the error";
    // Two messages of one sender, one of them sent: refused.
    click(QStringLiteral("mail-move-continue"));
    EXPECT_EQ(shownError(),
              QStringLiteral("계속 이동은 같은 발신자의 받은 메일만 선택해 설정할 수 있습니다."));
    // A refusal must stop before the confirmation opens and before anything is submitted.
    EXPECT_FALSE(confirmation());
    EXPECT_FALSE(dialog->isSubmitting());
    EXPECT_EQ(closes, 0);
}

TEST_F(MoveToFolderDialogTest, ANewFolderNameIsPendingUntilTheFieldChanges) {
    auto* field = part<QLineEdit>(QStringLiteral("mail-move-new-folder"));
    auto* pending = part<QLabel>(QStringLiteral("mail-move-pending"));
    field->setText(QStringLiteral("   "));
    click(QStringLiteral("mail-move-add"));
    EXPECT_EQ(shownError(), QStringLiteral("새 메일함 이름을 입력해주세요."));
    // A blank name is refused without touching the highlighted folder.
    EXPECT_TRUE(dialog->target());

    field->setText(QStringLiteral("  프로젝트 "));
    click(QStringLiteral("mail-move-add"));
    // The name is held trimmed, and taking it clears the highlighted folder, so the dialog has one
    // destination at a time.
    EXPECT_EQ(dialog->pendingFolderName(), QStringLiteral("프로젝트"));
    EXPECT_FALSE(dialog->target());
    EXPECT_EQ(shownError(), QString());
    EXPECT_TRUE(pending->isVisibleTo(dialog));
    EXPECT_EQ(pending->text(), QStringLiteral("새 메일함 프로젝트(으)로 이동합니다."));

    // Typing drops it; with no folder highlighted, "이동" does nothing.
    QTest::keyClick(field, Qt::Key_A);
    // Dropping the name does not bring back the earlier folder. There is then no destination at
    // all, which is why the submit below has nothing to do.
    EXPECT_FALSE(dialog->pendingFolderName());
    EXPECT_FALSE(pending->isVisibleTo(dialog));
    click(QStringLiteral("mail-move-submit"));
    EXPECT_FALSE(dialog->isSubmitting());
    EXPECT_EQ(part<QPushButton>(QStringLiteral("mail-move-submit"))->text(),
              QStringLiteral("이동"));
    EXPECT_EQ(closes, 0);
}

TEST_F(MoveToFolderDialogTest, APendingNameAllowsARuleAndACancelledConfirmationChangesNothing) {
    // Leaves only the received message selected, so the sender rule passes and the destination
    // alone decides.
    mailbox.selectedIds = {QStringLiteral("1")};
    part<QLineEdit>(QStringLiteral("mail-move-new-folder"))->setText(QStringLiteral("거래처2"));
    click(QStringLiteral("mail-move-add"));
    // The inbox would be refused, but the new folder will be one of the user's own.
    click(QStringLiteral("mail-move-continue"));
    // The confirmation may open in a later turn of the event loop, so it is waited for before its
    // field is read.
    ASSERT_TRUE(waitUntil([&] { return confirmation() != nullptr; }));
    EXPECT_EQ(
        confirmation()->findChild<QLineEdit*>(QStringLiteral("continue-move-address"))->text(),
        QStringLiteral("kim@company.co.kr"));
    QTest::mouseClick(
        confirmation()->findChild<QPushButton*>(QStringLiteral("continue-move-cancel")),
        Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return confirmation() == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isSubmitting());
    EXPECT_EQ(dialog->pendingFolderName(), QStringLiteral("거래처2"));
    EXPECT_EQ(shownError(), QString());
    // A pending name lives only in the dialog. No folder may appear in the state when the
    // confirmation is cancelled, and the name stays ready for another try.
    EXPECT_EQ(mailbox.folders.size(), kFolders.size());
    EXPECT_EQ(closes, 0);
}

TEST_F(MoveToFolderDialogTest, AMoveThatIsRefusedKeepsTheCardWithTheReason) {
    // With nothing selected the move is refused with a message, although the folder itself is a
    // valid target.
    mailbox.selectedIds.clear();
    click(QStringLiteral("move-folder-INBOX2"));
    click(QStringLiteral("mail-move-submit"));
    // Submitting may still be under way when the click returns. Once it is over, the button's text
    // and the other button must be back as they were, so that the user can try again.
    ASSERT_TRUE(waitUntil([&] { return !dialog->isSubmitting(); }));
    EXPECT_EQ(shownError(), QStringLiteral("이동할 메일을 선택해주세요."));
    EXPECT_EQ(part<QPushButton>(QStringLiteral("mail-move-submit"))->text(),
              QStringLiteral("이동"));
    EXPECT_TRUE(part<QPushButton>(QStringLiteral("mail-move-continue"))->isEnabled());
    EXPECT_EQ(closes, 0);
}
