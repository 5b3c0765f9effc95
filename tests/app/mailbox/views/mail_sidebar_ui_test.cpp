/*
 * Drives a MailSidebar through real clicks, key events and state changes, and checks what its
 * child widgets then show. Most cases fill MailboxState by hand, call notify() and read the
 * widgets back by object name, so the object names are part of what is tested. The last fixture
 * signs in to a Dovecot mailbox instead, and follows a folder from the sidebar to the server and
 * back. Much of the work ends in a later turn of the event loop, so checks on dialogs, focus and
 * finished requests wait with a time limit rather than looking once.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "account/account_state.h"
#include "base/app_preferences.h"
#include "base/build_settings.h"
#include "core/app_controller.h"
#include "i18n/translated_text.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_sidebar.h"
#include "mailbox/views/mail_sidebar_folder_header.h"
#include "mailbox/views/mail_sidebar_folder_row.h"
#include "mailbox/views/mail_sidebar_usage_card.h"
#include "mailbox/views/new_mailbox_field.h"
#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "ui/circular_progress_indicator.h"
#include "ui/slide_in_drawer.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The key is passed a second time as the last member, so in this file each folder has the same
// text in both places.
MailFolder folder(const char* key, const char* name, MailFolderKind kind, int count = 0,
                  int unread = 0) {
    return {QString::fromUtf8(key), QString::fromUtf8(name), kind, count, unread,
            QString::fromUtf8(key)};
}

// Order and content both matter to the cases below. Index 1 must stay the inbox and index 2 the
// sent folder, because tests reach them by position. "Archive" is an archive folder by its key and
// "Old" only by its name, and "Clients" carries markup characters to test escaping.
QList<MailFolder> realisticFolders() {
    return {
        folder("__all__", "전체메일", MailFolderKind::all, 1284, 37),
        folder("INBOX", "받은메일함", MailFolderKind::inbox, 912, 3456),
        folder("Sent", "보낸메일함", MailFolderKind::sent, 240),
        folder("Drafts", "임시보관함", MailFolderKind::drafts, 0, 0),
        folder("Archive", "보관", MailFolderKind::custom, 55),
        folder("Projects", "프로젝트", MailFolderKind::custom, 12),
        folder("Old", "아카이브 2023", MailFolderKind::custom, 8),
        folder("Clients", "<b>고객사</b> & Partners", MailFolderKind::custom, 4, 1),
        folder("Junk", "스팸메일함", MailFolderKind::spam, 19, 2),
        folder("Trash", "휴지통", MailFolderKind::trash, 7),
    };
}

// A sidebar under a root that provides a controller; the mailbox state is filled by
// hand, and the session is never connected, so a folder's page fails to load at once.
class MailSidebarTest : public ::testing::Test {
protected:
    // The folders, the current folder and the expanded flag are set before the sidebar is made, so
    // the first build already shows them and a test needs notify() only for its own later changes.
    MailSidebarTest() {
        controller.initDefaults();
        controller.provideTo(&root);
        mailbox.folders = realisticFolders();
        mailbox.currentFolder = mailbox.folders[1];
        mailbox.customFoldersExpanded = true;
        root.resize(295, 900);
        sidebar = new MailSidebar(&root);
        sidebar->resize(root.size());
    }

    void show() {
        root.show();
        QApplication::processEvents();
    }

    // Looks the row up by the folder's key. The result is null when the folder has no row, and
    // most callers use it unchecked, so ask only for keys that are expected to be there.
    MailSidebarFolderRow* row(const char* key) {
        return sidebar->findChild<MailSidebarFolderRow*>(QStringLiteral("sidebar-folder-") +
                                                         QString::fromUtf8(key));
    }

    // Keeps the order in which the sidebar reports its rows, so comparing with a list checks the
    // sequence as well as which folders are present.
    QStringList shownKeys() const {
        QStringList keys;
        for (const MailSidebarFolderRow* each : sidebar->shownFolderRows())
            keys.append(each->folder().key);
        return keys;
    }

    // A missing widget is recorded as a failure but null is still returned, so a caller that goes
    // on to use the pointer will crash after the message naming the part.
    template <typename Widget = QWidget>
    Widget* part(const char* name) {
        auto* found = sidebar->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // Asks whether the part would be visible if the sidebar were, so the answer does not depend on
    // the window being on screen.
    bool shown(const char* name) { return part(name)->isVisibleTo(sidebar); }

    QWidget root;
    AppController controller;
    // Bound to the state inside controller, so it has to be declared after it: members are
    // initialised in the order of declaration.
    MailboxState& mailbox = controller.state<MailboxState>();
    MailSidebar* sidebar = nullptr;
};

// Looks again on each poll, because the dialog may be created only in a later turn of the event
// loop. After a second without a visible dialog the result is null, even if a hidden one was
// found, so callers assert on it first.
QDialog* openDialog(QWidget* parent) {
    QDialog* found = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
            found = parent->findChild<QDialog*>(QStringLiteral("sidebar-delete-folder-dialog"));
            return found && found->isVisible();
        },
        1000);
    return opened ? found : nullptr;
}

} // namespace

TEST_F(MailSidebarTest, EachFormShowsItsEntries) {
    // The three forms are run on one sidebar, one after the other, so each pass also checks that
    // parts hidden by the form before come back.
    const struct {
        const char* form;
        bool rail;
        bool drawer;
    } forms[] = {{"full", false, false}, {"rail", true, false}, {"drawer", false, true}};
    show();
    // Eight of the ten folders: "Archive" and "Old" are missing, the first left out for its key
    // and the second for its name.
    const QStringList all = {"__all__",  "INBOX",   "Sent", "Drafts",
                             "Projects", "Clients", "Junk", "Trash"};
    for (const auto& [form, rail, drawer] : forms) {
        sidebar->setRailMode(rail);
        sidebar->setInsideDrawer(drawer, drawer);
        EXPECT_EQ(shown("sidebar-drawer-header"), drawer) << form;
        EXPECT_EQ(shown("sidebar-folder-header"), !rail) << form;
        EXPECT_EQ(shown("sidebar-usage-card"), !rail) << form;
        EXPECT_EQ(shown("sidebar-ai-compact-card"), !rail && drawer) << form;
        EXPECT_EQ(shown("sidebar-ai-full-card"), !rail && !drawer) << form;
        EXPECT_TRUE(shown("sidebar-compose")) << form;
        EXPECT_TRUE(shown("sidebar-file-drawer")) << form;
        EXPECT_TRUE(shown("sidebar-auto-send")) << form;
        // Archive folders have no row in any form.
        EXPECT_EQ(shownKeys(), all) << form;
        auto* compose = part<QPushButton>("sidebar-compose");
        // The label and the tooltip trade places: the rail has no text on the button and explains
        // it in a tooltip, while the wider forms show the text and need no tooltip. The inbox
        // row's tooltip follows the same rule.
        EXPECT_EQ(compose->text().isEmpty(), rail) << form;
        EXPECT_EQ(compose->toolTip().isEmpty(), !rail) << form;
        EXPECT_EQ(row("INBOX")->toolTip().isEmpty(), !rail) << form;
        EXPECT_EQ(compose->height(), rail ? 52 : 44) << form;
    }

    // Collapsed: the full sidebar keeps only the header; the rail lists them after a
    // divider, which goes when there are no custom folders.
    mailbox.customFoldersExpanded = false;
    // The loop ended in the drawer form, so both switches are put back to reach the full sidebar
    // before the collapsed group is checked.
    sidebar->setInsideDrawer(false, false);
    sidebar->setRailMode(false);
    mailbox.notify();
    EXPECT_EQ(shownKeys(), (QStringList{"__all__", "INBOX", "Sent", "Drafts", "Junk", "Trash"}));
    // Of the four custom folders two are archives, so the header counts 2, the same folders that
    // would get rows if the group were open.
    EXPECT_EQ(part<TranslatedText>("sidebar-folder-header-count")->text(), QStringLiteral("2"));
    sidebar->setRailMode(true);
    EXPECT_EQ(shownKeys(), all);
    EXPECT_TRUE(sidebar->findChildren<QFrame*>().size() > 0);
    // QFrame is also the base class of labels and other widgets, so a search by type alone finds
    // too much. The "divider" property picks out the real lines, and hidden ones are not counted.
    const auto railDividers = [&] {
        int count = 0;
        for (QFrame* line : sidebar->findChildren<QFrame*>()) {
            if (line->property("divider").toBool() && line->isVisibleTo(sidebar))
                ++count;
        }
        return count;
    };
    EXPECT_EQ(railDividers(), 2);
    // Takes out the archive folders too, as they are of the custom kind. One of the two dividers
    // goes with the group and the other stays.
    mailbox.folders.removeIf(
        [](const MailFolder& each) { return each.kind == MailFolderKind::custom; });
    mailbox.notify();
    EXPECT_EQ(railDividers(), 1);
}

TEST_F(MailSidebarTest, RowsFollowTheStateInPlace) {
    show();
    // A row shows its unread count in the accent colour if it has unread mail, else its total in
    // another colour. The inbox gives 3456 rather than 912 and Junk 2 rather than 19, Sent falls
    // back to its total of 240, and Drafts, with nothing in it, shows no number.
    const struct {
        const char* key;
        const char* count;
        bool accent;
    } cases[] = {{"INBOX", "3456", true},
                 {"Sent", "240", false},
                 {"Drafts", "", false},
                 {"Junk", "2", true}};
    for (const auto& [key, count, accent] : cases) {
        EXPECT_EQ(row(key)->shownCount(), QString::fromLatin1(count)) << key;
        // An empty count has no colour worth checking, so Drafts skips this.
        if (*count) {
            EXPECT_EQ(row(key)->countColor() == QColor(0x2F, 0x6D, 0xF6), accent) << key;
        }
    }
    EXPECT_TRUE(row("INBOX")->isSelected());
    EXPECT_FALSE(row("Sent")->isSelected());

    // The pointer is kept from before the change, so that comparing it later tells an updated row
    // from a rebuilt one.
    MailSidebarFolderRow* inbox = row("INBOX");
    // With no unread mail left the inbox changes over to its total, so 913 is expected below. The
    // new counts and the new current folder reach the rows together, through the one notify().
    mailbox.folders[1] = mailbox.folders[1].withCounts(913, 0);
    mailbox.currentFolder = mailbox.folders[2];
    mailbox.notify();
    EXPECT_EQ(row("INBOX"), inbox) << "the row is kept, not made again";
    EXPECT_EQ(inbox->shownCount(), QStringLiteral("913"));
    EXPECT_FALSE(inbox->isSelected());
    EXPECT_TRUE(row("Sent")->isSelected());
}

TEST_F(MailSidebarTest, InTheDrawerEntriesCloseItAndTheGroupControlsDoNot) {
    root.resize(600, 800);
    // The fixture's sidebar sits directly under root, so it is removed before another goes into
    // the drawer. The sidebar member is then pointed at the new one, because row(), part() and
    // shown() all search through it.
    delete sidebar;
    // A local object under root: it is destroyed at the end of the test, before the fixture's
    // root, and so takes itself off root's list of children and is not deleted twice.
    SlideInDrawer drawer(&root);
    sidebar = new MailSidebar;
    drawer.setContent(sidebar);
    sidebar->setInsideDrawer(true, true);
    show();
    QSignalSpy mailboxShown(sidebar, &MailSidebar::showMailboxRequested);
    QSignalSpy settings(sidebar, &MailSidebar::settingsSectionRequested);
    // Starts as true so that the check below also fails if the signal is never sent. Only a
    // handler that runs while the drawer is already closed can make it false.
    bool openWhenAsked = true;
    QObject::connect(sidebar, &MailSidebar::fileDrawerRequested,
                     [&] { openWhenAsked = drawer.isOpen(); });

    // Every entry that closes the drawer needs it opened again for the next step. A failed ASSERT
    // in here leaves only the lambda, not the test, so the steps after it would still run.
    const auto reopen = [&] {
        drawer.open();
        ASSERT_TRUE(drawer.isOpen());
        // Presses land on the panel once it has slid in.
        QTest::qWait(SlideInDrawer::kOpenMs + 50);
    };

    reopen();
    QTest::mouseClick(row("Sent"), Qt::LeftButton);
    EXPECT_FALSE(drawer.isOpen());
    EXPECT_EQ(mailboxShown.count(), 1);
    EXPECT_EQ(mailbox.currentFolder->key, QStringLiteral("Sent"));

    reopen();
    QTest::mouseClick(part("sidebar-file-drawer"), Qt::LeftButton);
    EXPECT_FALSE(drawer.isOpen());
    EXPECT_FALSE(openWhenAsked) << "the drawer closes first";

    reopen();
    QTest::mouseClick(part("sidebar-ai-compact-card"), Qt::LeftButton);
    EXPECT_FALSE(drawer.isOpen());
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings[0][0].value<SettingsSection>(), SettingsSection::assistant);

    reopen();
    // The fixture starts with the group expanded, so this one click on the header has to collapse
    // it. The add button then opens the group again for its field, and neither click may close the
    // drawer.
    auto* header = part<MailSidebarFolderHeader>("sidebar-folder-header");
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(20, header->height() / 2));
    EXPECT_FALSE(mailbox.customFoldersExpanded);
    QTest::mouseClick(part("sidebar-add-folder"), Qt::LeftButton);
    EXPECT_TRUE(drawer.isOpen()) << "the group's controls leave the drawer open";

    QTest::mouseClick(part("sidebar-drawer-close"), Qt::LeftButton);
    EXPECT_FALSE(drawer.isOpen());
}

TEST_F(MailSidebarTest, TheNewFolderFieldRefusesBlankAndTakenNamesKeepingTheText) {
    // Both the state and the stored preference start as false, so the true values checked after
    // the click can only come from opening the group. Without the write, a preference left by
    // another run could satisfy the check.
    mailbox.customFoldersExpanded = false;
    AppPreferences().writeBool(QStringLiteral("custom_folders_expanded"), false);
    show();
    EXPECT_FALSE(shown("sidebar-new-folder"));
    QTest::mouseClick(part("sidebar-add-folder"), Qt::LeftButton);
    EXPECT_TRUE(mailbox.customFoldersExpanded) << "the collapsed group opens first";
    EXPECT_TRUE(AppPreferences().readBool(QStringLiteral("custom_folders_expanded"), false));
    ASSERT_TRUE(shown("sidebar-new-folder"));
    auto* input = part<QLineEdit>("sidebar-new-folder-input");
    // Focus can arrive after the click has returned, since the window system may activate the
    // window later, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return input->hasFocus(); }, 500));

    // One character over the limit: 81 are set and the field keeps 80.
    input->setText(QString(81, QLatin1Char('x')));
    EXPECT_EQ(input->text().size(), 80);

    input->setText(QStringLiteral("   "));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_FALSE(controller.errorText) << "a blank name does nothing";
    EXPECT_TRUE(shown("sidebar-new-folder"));

    // Hangul arrives as key events that carry their text.
    input->clear();
    // The spaces around the name are deliberate. The name still counts as taken, so they are
    // ignored in the comparison, yet after the refusal the field must hold the text just as it was
    // typed.
    for (const QChar character : QStringLiteral(" 프로젝트 ")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(input, &press);
    }
    QTest::mouseClick(part("sidebar-new-folder-add"), Qt::LeftButton);
    // The add ends in a later turn of the event loop. The error, the field's text and its enabled
    // state are read only once it is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sidebar->isAddingFolder(); }));
    EXPECT_EQ(controller.errorText, QStringLiteral("이미 같은 이름의 메일함이 있습니다."));
    EXPECT_TRUE(shown("sidebar-new-folder"));
    EXPECT_EQ(input->text(), QStringLiteral(" 프로젝트 "));
    EXPECT_TRUE(input->isEnabled());

    QTest::mouseClick(part("sidebar-new-folder-cancel"), Qt::LeftButton);
    EXPECT_FALSE(shown("sidebar-new-folder"));
    EXPECT_TRUE(input->text().isEmpty());
}

TEST_F(MailSidebarTest, ADeletionInProgressOffersNoDeleteAndOthersAskFirst) {
    show();
    MailSidebarFolderRow* projects = row("Projects");
    EXPECT_FALSE(row("INBOX")->offersDelete()) << "system folders are never deleted";
    EXPECT_TRUE(projects->findChild<QToolButton*>("sidebar-folder-menu")->isVisibleTo(projects));

    // Set by hand to stand for a running deletion. The row must show the indicator in place of its
    // menu button and ignore the other two ways to delete, the context menu and the Delete key.
    mailbox.folderBeingDeleted = QStringLiteral("Projects");
    mailbox.notify();
    EXPECT_TRUE(projects->isBusy());
    EXPECT_TRUE(projects->findChild<CircularProgressIndicator*>()->isVisibleTo(projects));
    EXPECT_FALSE(projects->findChild<QToolButton*>("sidebar-folder-menu")->isVisibleTo(projects));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                            projects->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(projects, &click);
    EXPECT_FALSE(QApplication::activePopupWidget());
    QTest::keyClick(projects, Qt::Key_Delete);
    // Gives a dialog that was only queued the chance to appear, so that finding none means none
    // was asked for.
    QApplication::processEvents();
    EXPECT_FALSE(root.findChild<QDialog*>());

    mailbox.folderBeingDeleted.reset();
    mailbox.notify();
    // The same event that was ignored a moment ago now opens the menu, so the difference comes
    // from the state and not from the click.
    QCoreApplication::sendEvent(projects, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("메일함 삭제"));
    EXPECT_EQ(menu->actions()[0]->data().toString(), QStringLiteral("delete"));
    // Triggering an action from code does not hide its menu, so the menu is closed by hand. Left
    // open, it would stay the active popup and take the mouse click meant for the dialog.
    menu->actions()[0]->trigger();
    menu->close();

    QDialog* dialog = openDialog(&root);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(
        dialog->findChild<TranslatedText*>("sidebar-delete-folder-message")->text(),
        QStringLiteral("프로젝트 메일함을 삭제할까요?\n안의 메일은 다시 확인할 수 없습니다."));
    QTest::mouseClick(dialog->findChild<QPushButton*>("sidebar-delete-folder-cancel"),
                      Qt::LeftButton);
    // The dialog goes once the answer has been taken.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !root.findChild<QDialog*>(); }, 1000));
    EXPECT_FALSE(mailbox.folderBeingDeleted) << "cancel deletes nothing";
    EXPECT_TRUE(row("Projects"));
}

TEST_F(MailSidebarTest, FolderNamesFromTheServerAreShownAsWritten) {
    show();
    MailSidebarFolderRow* clients = row("Clients");
    EXPECT_EQ(clients->shownName(), QStringLiteral("<b>고객사</b> & Partners"));
    // The full sidebar gives the name as plain text and the rail gives it in a tooltip, so the
    // same folder has to come out raw in one and escaped in the other.
    sidebar->setRailMode(true);
    // A tooltip that looks like markup is rendered as markup unless escaped.
    EXPECT_TRUE(
        clients->toolTip().contains(QStringLiteral("&lt;b&gt;고객사&lt;/b&gt; &amp; Partners")))
        << clients->toolTip().toStdString();
    sidebar->setRailMode(false);

    QTest::keyClick(clients, Qt::Key_Delete);
    QDialog* dialog = openDialog(&root);
    ASSERT_TRUE(dialog);
    auto* message = dialog->findChild<TranslatedText*>("sidebar-delete-folder-message");
    // A label that detects its format by itself would render the folder's tags. Plain text makes
    // the question show the name exactly as the server gave it.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("<b>고객사</b> & Partners 메일함")));
    dialog->reject();
}

TEST_F(MailSidebarTest, TheUsageCardFollowsQuotaAndAssistant) {
    show();
    auto* bar = part<MailUsageBar>("sidebar-usage-bar");
    auto* text = part<TranslatedText>("sidebar-usage-text");
    EXPECT_EQ(text->koreanText(), QStringLiteral("집계 중"));
    EXPECT_EQ(bar->label(), QStringLiteral("집계 중"));
    EXPECT_FALSE(bar->percent());

    // The label turns white from 50 percent on, and a figure above 100 is shown as 100%.
    const struct {
        std::optional<qint64> percent;
        const char* label;
        bool white;
    } cases[] = {{49, "49%", false}, {50, "50%", true}, {140, "100%", true}};
    // 1.5 and 10 times 1024 cubed, hence "1.5GB / 10.0GB" in each pass. These bytes alone would
    // give 15 percent, so labels of 49% and 50% show that the server's percent is preferred.
    mailbox.quotaUsedBytes = 1610612736;
    mailbox.quotaBytes = 10737418240;
    for (const auto& [percent, label, white] : cases) {
        mailbox.quotaUsagePercent = percent;
        mailbox.notify();
        EXPECT_EQ(text->koreanText(), QStringLiteral("1.5GB / 10.0GB"));
        EXPECT_EQ(bar->label(), QString::fromLatin1(label));
        EXPECT_EQ(bar->labelColor() == QColor(Qt::white), white) << label;
    }

    auto* status = part<TranslatedText>("sidebar-ai-status");
    EXPECT_EQ(status->koreanText(), QStringLiteral("요약 메일 답장을 원본 발신자에게 전달합니다."));
    AccountState& account = controller.state<AccountState>();
    // The spaces around the address must be gone from the status line, which names the address
    // only once the assistant is enabled and has one.
    account.accountOverview =
        Json::parse(R"({"aiAssist": {"enabled": true, "notificationEmail": " relay@corp.kr "}})");
    account.notify();
    EXPECT_EQ(status->koreanText(), QStringLiteral("relay@corp.kr로 요약 전송 중"));
}

namespace {

// The sidebar in the narrow drawer over a signed-in controller: a fresh Dovecot
// mailbox, read by the session and by the emulator's web API.
class MailSidebarServerTest : public ::testing::Test {
protected:
    // Runs once, before the first test connects to a server. If it fails, the suite's tests are
    // not run.
    static void SetUpTestSuite() { ASSERT_TRUE(BuildSettings::installTrustedCertificates()); }

    // The account comes first, since the token and the connection both need its address. The
    // mailbox is loaded before the sidebar is made, so the sidebar starts with the server's
    // folders, and the last wait lets the drawer finish sliding in before a test clicks.
    void SetUp() override {
        dovecot = DovecotAccount::create(QStringLiteral("sidebar"));
        controller.initDefaults();
        controller.sessionToken = emulator.openSession(dovecot.account.address);
        controller.signedIn = true;
        runTask(controller.mailSession->connectAccount(dovecot.account.address,
                                                       dovecot.account.password));
        runTask(controller.state<MailboxState>().loadInitialMailbox());
        controller.provideTo(&root);
        root.resize(600, 860);
        sidebar = new MailSidebar;
        drawer.setContent(sidebar);
        sidebar->setInsideDrawer(true, true);
        root.show();
        drawer.open();
        QTest::qWait(SlideInDrawer::kOpenMs + 50);
    }

    // Searches by display name, where row() in the other fixture goes by key. Null means no such
    // row is shown, which the test uses to tell when a deletion is complete.
    MailSidebarFolderRow* rowNamed(const QString& name) const {
        for (MailSidebarFolderRow* row : sidebar->shownFolderRows()) {
            if (row->folder().displayName == name)
                return row;
        }
        return nullptr;
    }

    // Asks Dovecot through the account's own client rather than reading MailboxState, so a folder
    // that was changed only in the app would not pass.
    QStringList serverMailboxes() {
        QStringList names;
        for (const auto& mailbox : runTask(dovecot.client->listMailboxes(QStringLiteral("*"))))
            names.append(mailbox.name);
        return names;
    }

    ManualClock clock;
    DovecotAccount dovecot;
    EmulatorControl emulator;
    AppController controller;
    QWidget root;
    // Needs root to exist already, so it is declared after it. In the reverse order of destruction
    // it goes before root, which then has no drawer left to delete.
    SlideInDrawer drawer{&root};
    MailSidebar* sidebar = nullptr;
};

} // namespace

TEST_F(MailSidebarServerTest, AFolderAddedAndDeletedFromTheSidebarReachesDovecot) {
    QTest::mouseClick(sidebar->findChild<QWidget*>("sidebar-add-folder"), Qt::LeftButton);
    auto* input = sidebar->findChild<QLineEdit*>("sidebar-new-folder-input");
    ASSERT_TRUE(input);
    for (const QChar character : QStringLiteral("고객사")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(input, &press);
    }
    QTest::keyClick(input, Qt::Key_Return);
    // Return starts the add at once, and the answer can arrive only when the event loop runs, so
    // the busy state can be checked here without a race.
    EXPECT_TRUE(sidebar->isAddingFolder());
    EXPECT_FALSE(input->isEnabled()) << "busy while the add runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sidebar->isAddingFolder(); }, 10000));
    EXPECT_EQ(controller.noticeText, QStringLiteral("고객사 메일함을 추가했습니다."));
    EXPECT_FALSE(sidebar->isNewMailboxFieldOpen());
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_TRUE(serverMailboxes().contains(QStringLiteral("고객사")));
    MailSidebarFolderRow* added = rowNamed(QStringLiteral("고객사"));
    ASSERT_TRUE(added);
    EXPECT_TRUE(drawer.isOpen()) << "adding leaves the drawer open";

    added->setFocus();
    QTest::keyClick(added, Qt::Key_Delete);
    QDialog* dialog = openDialog(&root);
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("sidebar-delete-folder-confirm"),
                      Qt::LeftButton);
    // The row's disappearance marks the end of the deletion. The drawer is waited for separately
    // below, as it need not close in the same moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowNamed(QStringLiteral("고객사")); }, 10000));
    EXPECT_EQ(controller.noticeText, QStringLiteral("고객사 메일함을 삭제했습니다."));
    EXPECT_FALSE(serverMailboxes().contains(QStringLiteral("고객사")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawer.isOpen(); }, 1000))
        << "a deletion from the drawer closes it";
}

TEST_F(MailSidebarTest, ALanguageChangeRetranslatesInPlace) {
    show();
    auto* compose = part<QPushButton>("sidebar-compose");
    MailSidebarFolderRow* inbox = row("INBOX");
    // Qt sends the locale change to the child widgets within this call, so the new texts can be
    // read without running the event loop.
    root.setLocale(QLocale(QLocale::English));
    EXPECT_EQ(compose->text(), QStringLiteral("Compose"));
    EXPECT_EQ(inbox->shownName(), QStringLiteral("Inbox"));
    // The inbox is shown in the new language although the state still holds its Korean name, while
    // a custom folder keeps the name it was given.
    EXPECT_EQ(row("Projects")->shownName(), QStringLiteral("프로젝트")) << "custom names stay";
    EXPECT_EQ(row("INBOX"), inbox);
    sidebar->setRailMode(true);
    EXPECT_EQ(part("sidebar-file-drawer")->toolTip(), QStringLiteral("File Drawer"));
}
