/*
 * Drives the folder-move card and the message-more card as a user would, then checks the outcome
 * in the widgets, in the mailbox state and on the mail server. The fixture fills a new Dovecot
 * account with three messages and one extra folder, marks the controller as signed in by hand,
 * loads the mailbox and only then shows the window. A move test sets the selection in the shared
 * mailbox state, opens the card through its trigger, clicks children found by object name and
 * waits for the card to close. Server counts come through the fixture's own client, so they do not
 * depend on what the app believes. The last test needs none of this and builds its own window.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "base/build_settings.h"
#include "core/app_controller.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/continue_move_dialog.h"
#include "mailbox/views/move_to_folder_button.h"
#include "mailbox/views/move_to_folder_dialog.h"
#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/mailbox_snapshot.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "ui/overlay_route.h"
#include "ui/popover_card.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The move card of a signed-in controller: the emulator's move jobs really move the
// messages in Dovecot.
class MoveToFolderButtonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    // The messages and the extra folder must be on the server before the mailbox is loaded,
    // because the count of three and the folder key below are read from that load. A failed
    // assertion here makes GoogleTest skip the test body, so tests may rely on three messages and
    // a filled key.
    void SetUp() override {
        dovecot = DovecotAccount::create(QStringLiteral("movecard"));
        for (const char* subject : {"견적서 보내드립니다", "회의 일정", "계약서 검토"})
            runTask(dovecot.client->append(QStringLiteral("INBOX"), simpleMessage(subject)));
        runTask(dovecot.client->createMailbox(QStringLiteral("보관")));
        controller.initDefaults();
        // The session is opened in the emulator and written straight into the controller, so no
        // sign-in screen takes part. Connecting the account afterwards uses the Dovecot password.
        controller.sessionToken = emulator.openSession(address());
        controller.signedIn = true;
        runTask(controller.mailSession->connectAccount(address(), dovecot.account.password));
        runTask(mailbox.loadInitialMailbox());
        const auto inbox = std::find_if(
            mailbox.folders.cbegin(), mailbox.folders.cend(),
            [](const MailFolder& folder) { return folder.kind == MailFolderKind::inbox; });
        ASSERT_NE(inbox, mailbox.folders.cend());
        runTask(mailbox.selectFolder(*inbox));
        // A status refresh still running after the folder is selected could change the mailbox
        // state under a test, so it has to end first.
        ASSERT_TRUE(waitUntil([&] { return !mailbox.folderStatusRefreshRunning; }));
        ASSERT_EQ(mailbox.messages.size(), 3);
        // The card names its folder rows by key, as "move-folder-" plus the key, so the display
        // name is turned into a key once here.
        for (const MailFolder& folder : std::as_const(mailbox.folders)) {
            if (folder.displayName == QStringLiteral("보관"))
                archiveKey = folder.key;
        }
        ASSERT_FALSE(archiveKey.isEmpty());

        controller.provideTo(&window);
        window.resize(900, 700);
        trigger = new QPushButton(QStringLiteral("이동"), &window);
        button = new MoveToFolderButton(trigger, std::nullopt, &window);
        button->move(560, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QString address() const { return dovecot.account.address; }
    // Gives null while the card is closed. Tests call it again for each step instead of keeping
    // the pointer, since the dialog belongs to the route and may go with it.
    MoveToFolderDialog* dialog() const {
        return button->route() ? button->route()->findChild<MoveToFolderDialog*>() : nullptr;
    }
    // The lookup takes any kind of button, so folder rows and push buttons share this helper. A
    // failed assertion leaves only the helper, not the test that called it. Events are processed
    // before returning so that the effects queued by the click are visible to the next check.
    void click(QWidget* parent, const QString& name) {
        auto* target = parent->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(target) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Takes a new snapshot on each call, which lets waitUntil poll it. A folder that does not
    // exist yet counts as 0 messages instead of failing, as happens while a new folder is still
    // being made.
    size_t messagesIn(const QString& path) {
        const MailboxSnapshot now = snapshotMailbox(*dovecot.client);
        const auto found = now.find(path);
        return found == now.end() ? 0 : found->second.size();
    }

    // Members are destroyed in reverse order: the window and the widgets it owns go first, while
    // the controller, the emulator and the account still exist. The mailbox reference is taken
    // from the controller, so it must stay declared after it.
    DovecotAccount dovecot;
    EmulatorControl emulator;
    AppController controller;
    MailboxState& mailbox = controller.state<MailboxState>();
    QString archiveKey;
    QWidget window;
    QPushButton* trigger = nullptr;
    MoveToFolderButton* button = nullptr;
};

} // namespace

TEST_F(MoveToFolderButtonTest, TheCardMovesTheSelectionIntoTheChosenFolder) {
    mailbox.selectedIds = {mailbox.messages[0].id, mailbox.messages[1].id};
    trigger->click();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(trigger->toolTip(), QStringLiteral("이동"));
    EXPECT_EQ(dialog()->target()->kind, MailFolderKind::inbox) << "the current folder";
    auto* card = button->route()->findChild<PopoverCard*>();
    EXPECT_EQ(card->cardGeometry().width(), 280);
    // QRect::bottom() is the last row inside the rectangle, so 1 leads to the first row below the
    // button and 10 is the gap. A button at y 120 that is 32 high has its bottom at 151, and the
    // card then starts at 162.
    EXPECT_EQ(card->cardGeometry().top(), button->geometry().bottom() + 1 + 10);
    saveShot(window, QStringLiteral("move-card"));

    click(dialog(), QStringLiteral("move-folder-") + archiveKey);
    click(dialog(), QStringLiteral("mail-move-submit"));
    // The move runs: the card holds against a click beside it and against back.
    ASSERT_TRUE(dialog() && dialog()->isSubmitting());
    EXPECT_EQ(dialog()->findChild<QPushButton*>(QStringLiteral("mail-move-submit"))->text(),
              QStringLiteral("이동 중..."));
    // The point lies inside the 900 by 700 window but far to the left of the card, which hangs
    // near the button at x 560.
    QTest::mouseClick(button->route(), Qt::LeftButton, {}, QPoint(20, 650));
    QTest::keyClick(button->route(), Qt::Key_Escape);
    EXPECT_TRUE(button->isOpen());
    // The list has dropped the two moved messages once the card is closed, 3 - 2 = 1, while the
    // server and the notice are polled for.
    ASSERT_TRUE(waitUntil([&] { return !button->isOpen(); }));
    EXPECT_EQ(mailbox.messages.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return messagesIn(QStringLiteral("보관")) == 2; }));
    EXPECT_TRUE(waitUntil([&] {
        return controller.noticeText == QStringLiteral("선택한 메일을 보관(으)로 이동했습니다.");
    }));
    EXPECT_EQ(messagesIn(QStringLiteral("INBOX")), 1u);
}

// Only one message is selected, yet all three must arrive: the rule is for their common sender,
// and ticking the checkbox extends it to mail already received.
TEST_F(MoveToFolderButtonTest, ContinueMovingAsksFirstThenSetsUpTheRule) {
    mailbox.selectedIds = {mailbox.messages[0].id};
    trigger->click();
    ASSERT_TRUE(dialog());
    click(dialog(), QStringLiteral("move-folder-") + archiveKey);
    click(dialog(), QStringLiteral("mail-move-continue"));
    ContinueMoveDialog* confirmation = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        confirmation = window.findChild<ContinueMoveDialog*>();
        return confirmation != nullptr;
    }));
    EXPECT_EQ(confirmation->findChild<QLineEdit*>(QStringLiteral("continue-move-address"))->text(),
              QStringLiteral("sender@brindle.test"));
    saveShot(window, QStringLiteral("continue-move"));
    auto* existing = confirmation->findChild<QCheckBox*>(QStringLiteral("continue-move-existing"));
    // The click goes to the centre of the checkbox, so the checkbox needs its real size first.
    ASSERT_TRUE(waitUntil([&] { return existing->width() > 0; })) << "laid out";
    QTest::mouseClick(existing, Qt::LeftButton);
    EXPECT_TRUE(confirmation->moveExisting());
    click(confirmation, QStringLiteral("continue-move-confirm"));

    ASSERT_TRUE(waitUntil([&] { return !button->isOpen(); }));
    // The rule is read from the emulator, which shows that the request got there. A missing key
    // gives an empty array, so the size assertion fails before the first rule is indexed.
    const Json rules = emulator.mailbox(address()).value("senderRules", Json::array());
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].value("moveExistingMessages", false), true);
    EXPECT_FALSE(mailbox.lastMoveUndo) << "a rule offers no undo";
    // The sender's mail already received goes too.
    EXPECT_TRUE(waitUntil([&] { return messagesIn(QStringLiteral("보관")) == 3; }));
}

TEST_F(MoveToFolderButtonTest, ANewFolderIsMadeAndTheSelectionMovesIntoIt) {
    mailbox.selectedIds = {mailbox.messages[2].id};
    trigger->click();
    ASSERT_TRUE(dialog());
    auto* field = dialog()->findChild<QLineEdit*>(QStringLiteral("mail-move-new-folder"));
    field->setText(QStringLiteral("프로젝트"));
    click(dialog(), QStringLiteral("mail-move-add"));
    // Adding leaves the name pending in the dialog; the folder itself is looked for only after the
    // submit.
    EXPECT_EQ(dialog()->pendingFolderName(), QStringLiteral("프로젝트"));
    saveShot(window, QStringLiteral("move-card-pending"));
    click(dialog(), QStringLiteral("mail-move-submit"));
    ASSERT_TRUE(waitUntil([&] { return !button->isOpen(); }));
    EXPECT_TRUE(
        std::any_of(mailbox.folders.cbegin(), mailbox.folders.cend(), [](const MailFolder& folder) {
            return folder.displayName == QStringLiteral("프로젝트") &&
                   folder.kind == MailFolderKind::custom;
        }));
    EXPECT_TRUE(waitUntil([&] { return messagesIn(QStringLiteral("프로젝트")) == 1; }));
    EXPECT_EQ(mailbox.messages.size(), 2);
}

TEST(MessageMoreButton, TheEntryNeedsRawSourceAndItsActionRunsOnceTheCardClosed) {
    for (const bool withSource : {false, true}) {
        SCOPED_TRACE(withSource);
        QWidget window;
        window.resize(600, 500);
        auto* trigger = new QPushButton(QStringLiteral("…"), &window);
        QList<bool> ranWhileOpen;
        MessageMoreButton* button = nullptr;
        std::function<void()> action;
        // Without source the action stays an empty function, and that alone must disable the
        // entry. The lambda holds the button variable by reference, so it sees the button assigned
        // just below by the time it runs.
        if (withSource)
            action = [&] { ranWhileOpen.append(button->isOpen()); };
        button = new MessageMoreButton(trigger, action, &window);
        button->move(500, 20);
        window.show();
        EXPECT_EQ(trigger->toolTip(), QStringLiteral("더보기"));
        trigger->click();
        ASSERT_TRUE(button->isOpen());
        auto* entry =
            button->route()->findChild<QPushButton*>(QStringLiteral("mail-raw-source-entry"));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->text(), QStringLiteral("메일 원본 보기"));
        EXPECT_EQ(entry->isEnabled(), withSource);
        EXPECT_EQ(button->route()->findChild<PopoverCard*>()->cardGeometry().width(), 188);
        if (withSource)
            saveShot(window, QStringLiteral("more-card"));
        // A disabled entry ignores the click: the card stays open and the list stays empty. An
        // enabled one closes the card before the action runs, so the list holds exactly one false.
        QTest::mouseClick(entry, Qt::LeftButton);
        EXPECT_EQ(button->isOpen(), !withSource);
        EXPECT_EQ(ranWhileOpen, withSource ? QList<bool>{false} : QList<bool>{});
    }
}
