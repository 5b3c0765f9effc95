/*
 * Plays through whole user flows on the signed-in home: counts, paging, sorting, moving with undo,
 * adding and deleting folders, search and refresh. A test fills Dovecot over IMAP, calls start()
 * to sign in and wait for a quiet mailbox, then clicks and types on the visible widgets. Because
 * the work behind a click is asynchronous, results are polled with qWaitFor, and idle() is used
 * where later steps need running loads to be over. Moves and folder changes are then read back
 * from the server over the fixture's own connection.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "mail_home_fixture.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_checkbox.h"
#include "mailbox/views/mail_home_screen.h"
#include "mailbox/views/mail_list_header.h"
#include "mailbox/views/mail_list_pane.h"
#include "mailbox/views/mail_list_row.h"
#include "mailbox/views/mail_list_rows.h"
#include "mailbox/views/mail_menu_button.h"
#include "mailbox/views/mail_sidebar.h"
#include "mailbox/views/mail_sidebar_folder_row.h"
#include "mailbox/views/move_to_folder_button.h"
#include "mailbox/views/move_to_folder_dialog.h"
#include "support/mailbox_snapshot.h"
#include "ui/dropdown_menu_item.h"
#include "ui/overlay_route.h"
#include "ui/toast_view.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// In milliseconds. Longer than qWaitFor's default of five seconds, because these waits include
// round trips to the servers.
constexpr int kServerMs = 20000;

// The signed-in home driven through its widgets; Dovecot is read back through the
// fixture's own IMAP connection.
class MailHomeFlowsTest : public MailHomeE2eFixture {
protected:
    // Called by each test and not from SetUp, so that messages, folders and overrides can be in
    // place before the first load.
    void start(int width = 1400) {
        signIn(root, width);
        home = homeOf();
        ASSERT_TRUE(home);
        list = home->findChild<MailListPane*>(QStringLiteral("mail-list-pane"));
        ASSERT_TRUE(list);
        ASSERT_TRUE(idle());
    }

    MailHomeScreen* homeOf() {
        QWidget* view = root.viewSwitch()->currentView();
        return view ? view->findChild<MailHomeScreen*>() : nullptr;
    }
    MailboxState& mailbox() { return root.controller()->state<MailboxState>(); }

    // No load, refresh or move runs.
    bool idle() {
        // All these conditions must hold in the same poll. A search or a folder refresh that is
        // still waiting on its delay is not among them, so tests that depend on one wait for its
        // result separately.
        return QTest::qWaitFor(
            [&] {
                const MailboxState& state = mailbox();
                return !state.mailboxLoading && !state.folderStatusRefreshRunning &&
                       !state.silentRefreshRunning && !state.fullSyncRunning &&
                       state.inFlightMessageIds.isEmpty() && !state.undoRunning;
            },
            kServerMs);
    }

    // Takes the visible sidebar, since the home can contain more than one. Null if none is shown.
    MailSidebar* sidebar() {
        for (MailSidebar* each : home->findChildren<MailSidebar*>())
            if (each->isVisible())
                return each;
        return nullptr;
    }
    // Gives null both without a visible sidebar and without a match, so it can be polled while a
    // folder is still appearing or after it was deleted.
    MailSidebarFolderRow* row(const std::function<bool(const MailFolder&)>& matches) {
        MailSidebar* shown = sidebar();
        if (!shown)
            return nullptr;
        for (MailSidebarFolderRow* each : shown->shownFolderRows())
            if (matches(each->folder()))
                return each;
        return nullptr;
    }
    MailSidebarFolderRow* rowOf(MailFolderKind kind) {
        return row([kind](const MailFolder& folder) { return folder.kind == kind; });
    }
    MailSidebarFolderRow* rowNamed(const QString& name) {
        return row([&](const MailFolder& folder) { return folder.displayName == name; });
    }

    // Clicks the folder in the sidebar and waits for its first page.
    void open(MailSidebarFolderRow* folderRow) {
        ASSERT_TRUE(folderRow);
        // Copied before the click, so the wait doesn't depend on the row widget, which a folder
        // refresh may replace.
        const QString key = folderRow->folder().key;
        // A row just added has no height until its layout runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !folderRow->rect().isEmpty(); }));
        QTest::mouseClick(folderRow, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return mailbox().currentFolder && mailbox().currentFolder->key == key; },
            kServerMs))
            << key.toStdString();
        // The current folder can change before its messages have arrived, so the load has to be
        // waited out as well.
        ASSERT_TRUE(idle());
    }

    // Reads the row widgets and not the state, so the order and the filtering are those the user
    // sees.
    QStringList shownSubjects() const {
        QStringList subjects;
        for (const MailListRow* each : list->rows()->rows())
            subjects.append(each->item().subject);
        return subjects;
    }

    // Several widgets can share an object name, for example in parts of the layout that are
    // hidden. The first visible one counts, and null means there is none.
    template <typename Widget = QAbstractButton>
    Widget* visible(QWidget* parent, const QString& name) {
        for (Widget* each : parent->findChildren<Widget*>(name))
            if (each->isVisible())
                return each;
        return nullptr;
    }
    void click(QWidget* parent, const QString& name) {
        auto* target = visible(parent, name);
        ASSERT_TRUE(target) << name.toStdString();
        // A disabled button would ignore the click, and the test would then fail only later, in
        // some wait far from the cause.
        ASSERT_TRUE(target->isEnabled()) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Korean text reaches a field as key events with their text, as an input method
    // commits it one syllable at a time.
    static void type(QWidget* field, const QString& text) {
        // Sends one press and release for each UTF-16 unit. A precomposed Hangul syllable is one
        // unit, so "견적서" makes three key presses; a character outside the basic plane would be
        // split in two.
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                              QString(character));
            QCoreApplication::sendEvent(field, &release);
        }
    }

    // Takes a fresh snapshot from the server on each call. A missing mailbox counts as 0, so a
    // zero doesn't prove that the mailbox exists.
    size_t messagesIn(const QString& path) {
        const MailboxSnapshot now = snapshotMailbox(*dovecot.client);
        const auto found = now.find(path);
        return found == now.end() ? 0 : found->second.size();
    }

    void append(const QString& folder, const QString& subject, bool seen = false) {
        runTask(dovecot.client->append(folder, simpleMessage(subject),
                                       seen ? QList<QByteArray>{"\\Seen"} : QList<QByteArray>{}));
    }

    // As a member of the derived class, the root is destroyed before the base's storage, engine
    // and account. The two pointers below don't own their widgets; they point into the root's tree
    // and are set by start().
    AppRoot root;
    MailHomeScreen* home = nullptr;
    MailListPane* list = nullptr;
};

} // namespace

TEST_F(MailHomeFlowsTest, FoldersShowTheServerCountsAndTheServiceUnreadCount) {
    // Only the first message is read, so the server itself would report 2 unread of 3. The
    // override of 9 matches neither number and can only come from the service.
    for (int i = 1; i <= 3; ++i)
        append(QStringLiteral("INBOX"), QStringLiteral("받은 메일 %1").arg(i), i == 1);
    runTask(dovecot.client->createMailbox(QStringLiteral("프로젝트")));
    for (int i = 1; i <= 4; ++i)
        append(QStringLiteral("프로젝트"), QStringLiteral("프로젝트 메일 %1").arg(i), true);
    emulator.overrideUnreadCount(account.address, QStringLiteral("inbox"), 9);
    start();

    // The inbox takes the service's unread count.
    MailSidebarFolderRow* inbox = rowOf(MailFolderKind::inbox);
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return inbox->shownCount() == QStringLiteral("9"); }, kServerMs))
        << inbox->shownCount().toStdString();
    // A read custom folder has the server's size and no unread count.
    const auto project = [&]() -> std::optional<MailFolder> {
        // as_const keeps the loop from detaching the shared list. The folder is returned by value,
        // so the result stays usable if a refresh replaces the list between polls.
        for (const MailFolder& folder : std::as_const(mailbox().folders))
            if (folder.displayName == QStringLiteral("프로젝트"))
                return folder;
        return std::nullopt;
    };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return project() && project()->messageCount == 4; }, kServerMs));
    EXPECT_EQ(project()->unreadCount, 0);

    open(inbox);
    // The header combines both sources: the total of 3 is the server's, the 9 unread the
    // service's.
    EXPECT_EQ(list->header()->total()->text(), QStringLiteral("3"));
    EXPECT_EQ(list->header()->unread()->text(), QStringLiteral("안읽음 9"));
    EXPECT_EQ(shownSubjects().size(), 3);
}

TEST_F(MailHomeFlowsTest, ThePagerWalksThroughAHundredAndTwentyMessages) {
    for (int i = 1; i <= 120; ++i)
        append(QStringLiteral("INBOX"), QStringLiteral("메일 %1").arg(i, 3, 10, QLatin1Char('0')));
    start();
    open(rowOf(MailFolderKind::inbox));
    ASSERT_EQ(mailbox().pageSize, 50);
    EXPECT_EQ(list->header()->total()->text(), QStringLiteral("120"));

    // Gathers the subjects from all pages visited. The numbers are padded to three digits and
    // differ, so 50 + 50 + 20 rows give 120 entries only if no message is repeated or left out.
    QSet<QString> seen;
    const auto expectPage = [&](int number, int rows) {
        SCOPED_TRACE(number);
        // Both conditions are needed, since the page number can change while the old rows are
        // still shown.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return mailbox().page == number && !mailbox().mailboxLoading; }, kServerMs));
        ASSERT_TRUE(idle());
        const QStringList subjects = shownSubjects();
        EXPECT_EQ(subjects.size(), rows);
        for (const QString& subject : subjects)
            seen.insert(subject);
        auto* current = visible(list, QStringLiteral("mail-list-page-%1").arg(number));
        ASSERT_TRUE(current);
    };
    expectPage(1, 50);
    EXPECT_FALSE(visible(list, QStringLiteral("mail-list-pager-previous"))->isEnabled());
    click(list, QStringLiteral("mail-list-pager-next"));
    expectPage(2, 50);
    // Jumps by page number here and with the arrows before and after, so both ways of paging are
    // used.
    click(list, QStringLiteral("mail-list-page-3"));
    expectPage(3, 20);
    EXPECT_FALSE(visible(list, QStringLiteral("mail-list-pager-next"))->isEnabled());
    EXPECT_EQ(seen.size(), 120) << "each message on exactly one page";
    click(list, QStringLiteral("mail-list-pager-previous"));
    expectPage(2, 50);
}

TEST_F(MailHomeFlowsTest, TheSortMenuPutsUnreadMessagesFirst) {
    // Oldest first on the server: the newest, read ones lead by date.
    for (int i = 1; i <= 6; ++i)
        append(QStringLiteral("INBOX"), QStringLiteral("정렬 %1").arg(i), i > 3);
    start();
    open(rowOf(MailFolderKind::inbox));
    const auto unreadFlags = [&] {
        QList<bool> flags;
        for (const MailListRow* each : list->rows()->rows())
            flags.append(!each->item().seen);
        return flags;
    };
    ASSERT_EQ(shownSubjects().size(), 6);
    // Messages 4 to 6 are the read ones, so newest first puts the read rows on top. This makes
    // sure that the order expected after sorting is not already there by date.
    ASSERT_NE(unreadFlags(), (QList<bool>{true, true, true, false, false, false}));

    auto* sort = visible<MailMenuButton>(list, QStringLiteral("mail-sort-menu"));
    ASSERT_TRUE(sort);
    QTest::mouseClick(sort->trigger(), Qt::LeftButton);
    DropdownMenuItem* unread = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Looked up from the root, since an open menu need not lie inside the list pane, and
        // polled until it is visible.
        unread = visible<DropdownMenuItem>(&root, QStringLiteral("mail-sort-menu-item-unread"));
        return unread != nullptr;
    }));
    QTest::mouseClick(unread, Qt::LeftButton);
    EXPECT_EQ(mailbox().sortOrder, MailSortOrder::unreadFirst);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return unreadFlags() == QList<bool>{true, true, true, false, false, false};
    })) << shownSubjects().join(u',').toStdString();
}

TEST_F(MailHomeFlowsTest, MovedMessagesComeBackToTheInboxWithTheToastsUndo) {
    for (const char* subject : {"견적서 보내드립니다", "회의 일정", "계약서 검토"})
        append(QStringLiteral("INBOX"), QString::fromUtf8(subject));
    runTask(dovecot.client->createMailbox(QStringLiteral("보관")));
    start();
    open(rowOf(MailFolderKind::inbox));
    const QList<MailListRow*> rows = list->rows()->rows();
    ASSERT_EQ(rows.size(), 3);
    // The ids are copied because the row widgets may be replaced once the list changes. Rows 0 and
    // 2 are the newest and the oldest message, so only the middle one, "회의 일정", should remain.
    const QStringList moved{rows[0]->item().id, rows[2]->item().id};
    for (const QString& id : moved)
        click(list, QStringLiteral("mail-message-checkbox-") + id);
    EXPECT_EQ(mailbox().selectedIds, (QSet<QString>{moved[0], moved[1]}));

    click(list, QStringLiteral("mail-bulk-move"));
    auto* mover = visible<MoveToFolderButton>(list, QStringLiteral("mail-move-button"));
    ASSERT_TRUE(mover);
    // The dialog belongs to the button's overlay route, which has to exist before it can be
    // searched.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mover->route() && mover->isOpen(); }));
    auto* dialog = mover->route()->findChild<MoveToFolderDialog*>();
    ASSERT_TRUE(dialog);
    const MailFolder* archive = nullptr;
    for (const MailFolder& folder : std::as_const(mailbox().folders))
        if (folder.displayName == QStringLiteral("보관"))
            archive = &folder;
    ASSERT_TRUE(archive);
    // The choice in the dialog is named after the folder's key, not its display name, so the key
    // is taken from the loaded folder list.
    click(dialog, QStringLiteral("move-folder-") + archive->key);
    auto* submit = dialog->findChild<QPushButton*>(QStringLiteral("mail-move-submit"));
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->text(), QStringLiteral("이동"));
    QTest::mouseClick(submit, Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !mover->isOpen(); }, kServerMs));
    // The list is checked as soon as the dialog closes. Whether the messages really arrived is a
    // separate question, which the next wait puts to Dovecot.
    EXPECT_EQ(shownSubjects(), QStringList{QStringLiteral("회의 일정")});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return messagesIn(QStringLiteral("보관")) == 2; }, kServerMs));
    auto* toast = root.findChild<ToastView*>(QStringLiteral("notice-toast"));
    ASSERT_TRUE(toast);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast->offersUndo(); }, kServerMs));
    auto* undo = visible<QPushButton>(toast, QStringLiteral("notice-toast-undo"));
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->text(), QStringLiteral("실행 취소"));
    QTest::mouseClick(undo, Qt::LeftButton);

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Both counts must be right in the same snapshot: a copy back to the inbox that left
            // the messages in the other folder would not pass.
            return messagesIn(QStringLiteral("INBOX")) == 3 &&
                   messagesIn(QStringLiteral("보관")) == 0;
        },
        kServerMs));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownSubjects().size() == 3; }, kServerMs))
        << shownSubjects().join(u',').toStdString();
}

TEST_F(MailHomeFlowsTest, ACustomFolderIsAddedAndDeletedFromTheSidebar) {
    start();
    MailSidebar* shown = sidebar();
    ASSERT_TRUE(shown);
    click(shown, QStringLiteral("sidebar-add-folder"));
    auto* input = visible<QLineEdit>(shown, QStringLiteral("sidebar-new-folder-input"));
    ASSERT_TRUE(input);
    type(input, QStringLiteral("거래처"));
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowNamed(QStringLiteral("거래처")); }, kServerMs));
    // Asks Dovecot for its mailboxes on each call, so a row that exists only in the sidebar is not
    // mistaken for a folder on the server.
    const auto serverHas = [&](const QString& name) {
        for (const auto& each : runTask(dovecot.client->listMailboxes(QStringLiteral("*"))))
            if (each.name == name)
                return true;
        return false;
    };
    EXPECT_TRUE(serverHas(QStringLiteral("거래처")));

    MailSidebarFolderRow* added = rowNamed(QStringLiteral("거래처"));
    auto* menuButton = added->findChild<QToolButton*>(QStringLiteral("sidebar-folder-menu"));
    ASSERT_TRUE(menuButton);
    QTest::mouseMove(added);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = added->findChild<QMenu*>(QStringLiteral("sidebar-folder-menu-popup"));
        return menu && menu->isVisible();
    }));
    // value(0) gives a null pointer for an empty menu, which the assertion reports, where indexing
    // would be out of range.
    QAction* remove = menu->actions().value(0);
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->text(), QStringLiteral("메일함 삭제"));
    // A menu entry is an action and not a widget, so the click goes to the menu itself, at the
    // centre of the entry's rectangle.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    QDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = visible<QDialog>(&root, QStringLiteral("sidebar-delete-folder-dialog"));
        return dialog != nullptr;
    }));
    click(dialog, QStringLiteral("sidebar-delete-folder-confirm"));
    // The sidebar row has to disappear first, which marks the deletion as finished; then the
    // server is asked once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowNamed(QStringLiteral("거래처")); }, kServerMs));
    EXPECT_FALSE(serverHas(QStringLiteral("거래처")));
}

TEST_F(MailHomeFlowsTest, KoreanTextInTheTopBarsSearchFindsTheMessage) {
    for (const char* subject : {"주간 회의록", "견적서 보내드립니다", "Lunch on Friday"})
        append(QStringLiteral("INBOX"), QString::fromUtf8(subject));
    start();
    open(rowOf(MailFolderKind::inbox));
    ASSERT_EQ(shownSubjects().size(), 3);

    auto* search = visible<QLineEdit>(home, QStringLiteral("mail-top-bar-search"));
    ASSERT_TRUE(search);
    QTest::mouseClick(search, Qt::LeftButton);
    type(search, QStringLiteral("견적서"));
    // The query follows the typing at once, without a wait. The local filter can therefore narrow
    // the list before the server has answered.
    EXPECT_EQ(mailbox().searchQuery, QStringLiteral("견적서"));
    const QStringList match{QStringLiteral("견적서 보내드립니다")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownSubjects() == match; }))
        << shownSubjects().join(u',').toStdString();
    // The server's results follow once typing pauses, and still show the one match.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mailbox().serverSearchResults.has_value(); }, kServerMs));
    // Repeated after the server's answer, because its results now feed the list and must neither
    // add a row nor lose the match.
    EXPECT_EQ(shownSubjects(), match);
}

TEST_F(MailHomeFlowsTest, AMessageDeliveredMeanwhileShowsAfterRefreshWithTheCounts) {
    append(QStringLiteral("INBOX"), QStringLiteral("처음 메일"));
    start();
    open(rowOf(MailFolderKind::inbox));
    ASSERT_EQ(shownSubjects(), QStringList{QStringLiteral("처음 메일")});
    // The same row is kept across the refresh, so the later check shows that its count is updated
    // in place, from 1 to 2.
    MailSidebarFolderRow* inbox = rowOf(MailFolderKind::inbox);
    ASSERT_EQ(inbox->shownCount(), QStringLiteral("1"));

    // Delivered over the fixture's own connection, so the app has to fetch the message when the
    // refresh button is clicked.
    append(QStringLiteral("INBOX"), QStringLiteral("새로 도착한 메일"));
    click(list, QStringLiteral("mail-list-refresh"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownSubjects().size() == 2; }, kServerMs))
        << shownSubjects().join(u',').toStdString();
    EXPECT_TRUE(shownSubjects().contains(QStringLiteral("새로 도착한 메일")));
    // The rows can appear before the status refresh is over, so the counts are read only after the
    // mailbox has become quiet.
    ASSERT_TRUE(idle());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return inbox->shownCount() == QStringLiteral("2"); }, kServerMs))
        << inbox->shownCount().toStdString();
    EXPECT_EQ(list->header()->total()->text(), QStringLiteral("2"));
    EXPECT_EQ(list->header()->unread()->text(), QStringLiteral("안읽음 2"));
}
