/*
 * Drives the whole list pane as a user would, with clicks on real widgets, and checks both the
 * mailbox state and what the widgets show. The fixture shows a window with five sample messages in
 * an inbox that claims 120. Most steps follow one pattern: change the state or click, call
 * notify() so that the views follow, then compare. The state is shared by the steps of a test, so
 * their order matters. No mail server is connected, and one test uses that to see a failed change
 * rolled back.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mail_list_fixture.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_action_button.h"
#include "mailbox/views/mail_bulk_action_bar.h"
#include "mailbox/views/mail_checkbox.h"
#include "mailbox/views/mail_list_controls.h"
#include "mailbox/views/mail_list_header.h"
#include "mailbox/views/mail_list_pager.h"
#include "mailbox/views/mail_list_pager_page.h"
#include "mailbox/views/mail_list_pane.h"
#include "mailbox/views/mail_list_row.h"
#include "mailbox/views/mail_list_rows.h"
#include "mailbox/views/mail_page_size_menu.h"
#include "ui/dropdown_menu_item.h"

using namespace brindle;
using brindle::test::listFolder;
using brindle::test::MailListPaneHost;
using brindle::test::sampleMailPage;

namespace {

// The folder claims far more mail than the five loaded messages, so a check can tell whether a
// figure comes from the folder or from the list.
class MailListPaneTest : public testing::Test {
protected:
    MailListPaneTest() {
        // The second folder is there for the spam button, whose label depends on the kind of the
        // current folder.
        mailbox.folders = {listFolder("INBOX", "받은메일함", MailFolderKind::inbox, 120, 3),
                           listFolder("Junk", "스팸메일함", MailFolderKind::spam, 4, 0)};
        mailbox.currentFolder = mailbox.folders.first();
        mailbox.messages = sampleMailPage(5);
        window.show();
        mailbox.notify();
    }

    // Finds the box by its object name, which ends in the message id. The result is null when no
    // row shows that id.
    MailCheckbox* checkbox(const char* id) const {
        return pane->findChild<MailCheckbox*>(QStringLiteral("mail-message-checkbox-") +
                                              QLatin1String(id));
    }
    // Ids in the order of the rows, so one comparison covers filtering and sorting together.
    QStringList shownIds() const {
        QStringList ids;
        for (const MailListRow* row : pane->rows()->rows())
            ids.append(row->item().id);
        return ids;
    }
    // Opens the menu and picks the choice; the menu lives over the window.
    void choose(MailMenuButton* menu, const QString& value) {
        QTest::mouseClick(menu->trigger(), Qt::LeftButton);
        // The items are named after their menu, as in menu name, then -item-, then the value. The
        // search starts at the window because the open menu is not a child of its button.
        auto* item = window.findChild<DropdownMenuItem*>(menu->objectName() +
                                                         QStringLiteral("-item-") + value);
        // A fatal assertion leaves just this helper. The calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(item);
        QTest::mouseClick(item, Qt::LeftButton);
        mailbox.notify();
    }

    // Comes first, since the members below are taken from it.
    MailListPaneHost host{QSize(1000, 700)};
    QWidget& window = host.window;
    MailboxState& mailbox = host.mailbox;
    MailListPane* pane = host.pane;
};

} // namespace

// The header takes its figures from the current folder while there is one, and from the loaded
// list otherwise. The inbox title is translated, while a custom folder keeps the name it was
// given.
TEST_F(MailListPaneTest, HeaderShowsTheFolderTotalTwiceAndItsUnreadCount) {
    MailListHeader* header = pane->header();
    EXPECT_EQ(header->title()->text(), QStringLiteral("받은메일함"));
    EXPECT_EQ(header->total()->text(), QStringLiteral("120"));
    EXPECT_EQ(header->totalAgain()->text(), QStringLiteral("/ 120"));
    EXPECT_EQ(header->unread()->text(), QStringLiteral("안읽음 3"));
    EXPECT_FALSE(header->unread()->isHidden());

    // A change of language retranslates in place.
    window.setLocale(QLocale(QLocale::English));
    // No notify() was needed: the new locale reaches the header through the window.
    EXPECT_EQ(header->title()->text(), QStringLiteral("Inbox"));
    EXPECT_EQ(header->unread()->text(), QStringLiteral("Unread 3"));
    window.setLocale(QLocale(QLocale::Korean));

    // An unread count of zero hides the label instead of showing a 0.
    mailbox.currentFolder = mailbox.currentFolder->withCounts(120, 0);
    mailbox.notify();
    EXPECT_TRUE(header->unread()->isHidden());

    // Without a folder: the loaded list's numbers. Two of the five samples are unread.
    mailbox.currentFolder.reset();
    mailbox.notify();
    EXPECT_EQ(header->title()->text(), QStringLiteral("메일함"));
    EXPECT_EQ(header->total()->text(), QStringLiteral("5"));
    EXPECT_EQ(header->unread()->text(), QStringLiteral("안읽음 2"));

    // A folder name from the server is text, never markup.
    mailbox.currentFolder = listFolder("VIP", "<b>VIP</b> & co", MailFolderKind::custom, 1, 0);
    mailbox.notify();
    EXPECT_EQ(header->title()->text(), QStringLiteral("<b>VIP</b> & co"));
    EXPECT_EQ(header->title()->textFormat(), Qt::PlainText);
}

// One area shows the rows, the loading skeleton or the empty notice, depending on the state. The
// pager is hidden during a search and during the first load.
TEST_F(MailListPaneTest, ContentFollowsLoadingEmptinessAndTheSearch) {
    EXPECT_EQ(pane->content(), pane->rows());
    EXPECT_EQ(shownIds(), (QStringList{"5", "4", "3", "2", "1"}));
    // Kept so that the end of the test can compare the row widgets by address.
    const QList<MailListRow*> firstRows = pane->rows()->rows();
    EXPECT_FALSE(pane->pager()->isHidden());

    mailbox.searchQuery = QStringLiteral("   ");
    mailbox.notify();
    EXPECT_FALSE(pane->pager()->isHidden());
    mailbox.searchQuery = QStringLiteral("견적");
    // Of the five samples just the first has this word in its subject, so id 5 alone remains.
    mailbox.notify();
    EXPECT_TRUE(pane->pager()->isHidden());
    EXPECT_EQ(shownIds(), (QStringList{"5"}));

    mailbox.searchQuery.clear();
    // The skeleton stands for loading with nothing to show yet. Once loading ends with the list
    // still empty, the empty notice takes over.
    mailbox.messages.clear();
    mailbox.mailboxLoading = true;
    mailbox.notify();
    EXPECT_EQ(pane->content()->objectName(), QStringLiteral("mail-list-skeleton"));
    EXPECT_TRUE(pane->pager()->isHidden());
    mailbox.mailboxLoading = false;
    mailbox.notify();
    EXPECT_EQ(pane->content()->objectName(), QStringLiteral("mail-list-empty"));

    // A second page reuses the rows of the first.
    mailbox.messages = sampleMailPage(5, 6);
    mailbox.notify();
    // The same widgets in the same order, even after the skeleton and the empty notice were shown
    // in between. A row must therefore take all it shows from its new item.
    EXPECT_EQ(pane->rows()->rows(), firstRows);
    EXPECT_EQ(shownIds().first(), QStringLiteral("10"));
}

TEST_F(MailListPaneTest, SelectionDrivesTheBulkActions) {
    MailBulkActionBar* bar = pane->bulkActionBar();
    // Two groups with different rules: these need at least one selected id, while the reply and
    // forward buttons need exactly one that belongs to a known message.
    const QList<MailActionButton*> onSelection{bar->moveButton(), bar->deleteButton(),
                                               bar->spamButton()};
    const QList<MailActionButton*> onOne{bar->replyButton(), bar->replyAllButton(),
                                         bar->forwardButton()};
    const auto enabled = [](const QList<MailActionButton*>& buttons) {
        return std::all_of(buttons.cbegin(), buttons.cend(),
                           [](const MailActionButton* button) { return button->isEnabled(); });
    };
    // Not the opposite of enabled: a group with some buttons on and some off fails both checks.
    const auto disabled = [](const QList<MailActionButton*>& buttons) {
        return std::none_of(buttons.cbegin(), buttons.cend(),
                            [](const MailActionButton* button) { return button->isEnabled(); });
    };
    EXPECT_TRUE(disabled(onSelection));
    EXPECT_TRUE(disabled(onOne));

    QTest::mouseClick(checkbox("3"), Qt::LeftButton);
    EXPECT_EQ(mailbox.selectedIds, QSet<QString>{QStringLiteral("3")});
    EXPECT_TRUE(checkbox("3")->isChecked());
    EXPECT_TRUE(enabled(onSelection));
    EXPECT_TRUE(enabled(onOne));

    // A second selected message keeps move, delete and spam available but turns the answering
    // buttons off.
    QTest::mouseClick(checkbox("4"), Qt::LeftButton);
    EXPECT_TRUE(enabled(onSelection));
    EXPECT_TRUE(disabled(onOne));

    // Only an id that is on no list: something to move, nothing to answer.
    mailbox.selectedIds = {QStringLiteral("gone")};
    mailbox.notify();
    EXPECT_TRUE(enabled(onSelection));
    EXPECT_TRUE(disabled(onOne));

    QTest::mouseClick(bar->selectAll(), Qt::LeftButton);
    EXPECT_TRUE(bar->selectAll()->isChecked());
    // The five visible messages join the id gone, which makes six. Clearing the box removes the
    // five and leaves gone selected.
    EXPECT_EQ(mailbox.selectedIds.size(), 6);
    QTest::mouseClick(bar->selectAll(), Qt::LeftButton);
    EXPECT_FALSE(bar->selectAll()->isChecked());
    EXPECT_EQ(mailbox.selectedIds, QSet<QString>{QStringLiteral("gone")});

    EXPECT_EQ(bar->spamButton()->label(), QStringLiteral("스팸신고"));
    // In a spam folder the same button offers the reverse action.
    mailbox.currentFolder = mailbox.folders[1];
    mailbox.notify();
    EXPECT_EQ(bar->spamButton()->label(), QStringLiteral("스팸 해제"));
}

TEST_F(MailListPaneTest, PagerMovesPagesAndEverythingIsInertWhileLoading) {
    MailListPager* pager = pane->pager();
    // Writes the pager as text, such as 1* 2 3, with a star on the current page. A null entry in
    // shownPages() stands for a gap and becomes an ellipsis.
    const auto pages = [pager] {
        QStringList shown;
        for (const MailListPagerPage* page : pager->shownPages())
            shown.append(page ? QString::number(page->page()) + (page->isCurrent() ? "*" : "")
                              : QStringLiteral("…"));
        return shown.join(QLatin1Char(' '));
    };
    // The folder's 120 messages make three pages, so on the first one just the next arrow is
    // enabled.
    EXPECT_EQ(pages(), QStringLiteral("1* 2 3"));
    EXPECT_FALSE(pager->previousArrow()->isEnabled());
    EXPECT_TRUE(pager->nextArrow()->isEnabled());

    QTest::mouseClick(pager->nextArrow(), Qt::LeftButton);
    mailbox.notify();
    EXPECT_EQ(mailbox.page, 2);
    EXPECT_EQ(pages(), QStringLiteral("1 2* 3"));
    // Index 2 is the third entry, page 3, as no gap is shown here.
    QTest::mouseClick(pager->shownPages()[2], Qt::LeftButton);
    mailbox.notify();
    EXPECT_EQ(mailbox.page, 3);
    EXPECT_FALSE(pager->nextArrow()->isEnabled());
    EXPECT_TRUE(pager->previousArrow()->isEnabled());

    QToolButton* refresh = pane->bulkActionBar()->controls()->refreshButton();
    EXPECT_TRUE(refresh->isEnabled());
    mailbox.mailboxLoading = true;
    mailbox.notify();
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_FALSE(pager->previousArrow()->isEnabled());
    // With three pages there is no gap, so no entry is null and each can be asked directly.
    for (MailListPagerPage* page : pager->shownPages())
        EXPECT_FALSE(page->isEnabled());
    // A click on a disabled page must leave the current page at 3.
    QTest::mouseClick(pager->shownPages()[0], Qt::LeftButton);
    EXPECT_EQ(mailbox.page, 3);

    // A narrow pager shrinks its row rather than cutting it.
    mailbox.mailboxLoading = false;
    mailbox.reportedFolderTotal = 5000;
    mailbox.page = 40;
    mailbox.notify();
    // A current page far from both ends of a large total needs more room than 150 pixels. The
    // scale must drop below 1, and the last arrow must still end inside the width.
    pager->resize(150, pager->height());
    EXPECT_LT(pager->scale(), 1.0);
    EXPECT_LE(pager->nextArrow()->geometry().right(), 150);
}

// Picks entries from the real menus and checks the state, the button's label and the rows. Sorting
// by unread keeps newest first within each half: 5 and 2, then 4, 3 and 1.
TEST_F(MailListPaneTest, SortAndPageSizeMenusSetTheOrderAndSize) {
    MailListControls* controls = pane->bulkActionBar()->controls();
    choose(controls->sortMenu(), QStringLiteral("unread"));
    EXPECT_EQ(mailbox.sortOrder, MailSortOrder::unreadFirst);
    EXPECT_EQ(controls->sortMenu()->button()->label(), QStringLiteral("안읽음 우선"));
    // The samples 5 and 2 are unread.
    EXPECT_EQ(shownIds(), (QStringList{"5", "2", "4", "3", "1"}));
    choose(controls->sortMenu(), QStringLiteral("latest"));
    EXPECT_EQ(shownIds(), (QStringList{"5", "4", "3", "2", "1"}));

    // Changing the page size empties the selection, so one is made first to see it go.
    mailbox.selectedIds = {QStringLiteral("4")};
    choose(controls->pageSizeMenu(), QStringLiteral("100"));
    EXPECT_EQ(mailbox.pageSize, 100);
    EXPECT_TRUE(mailbox.selectedIds.isEmpty());
    EXPECT_EQ(controls->pageSizeMenu()->button()->label(), QStringLiteral("100개씩 보기"));
}

// In the compact layout one page size menu is shown at a time: in the action bar up to 399 pixels,
// in the header from 400. Both widths are tested because the limit lies between them.
TEST_F(MailListPaneTest, CompactLayoutPlacesThePageSizeByTheWindowWidth) {
    pane->setCompact(true);
    MailPageSizeMenu* inHeader = pane->header()->controls()->pageSizeMenu();
    MailPageSizeMenu* inBar = pane->bulkActionBar()->pageSizeMenu();
    // isHidden() reads the widget's own hidden flag, so it answers for this widget and not for a
    // hidden parent.
    EXPECT_TRUE(pane->bulkActionBar()->controls()->isHidden());
    window.resize(399, 700);
    EXPECT_TRUE(inHeader->isHidden());
    EXPECT_FALSE(inBar->isHidden());
    window.resize(400, 700);
    EXPECT_FALSE(inHeader->isHidden());
    EXPECT_TRUE(inBar->isHidden());
    EXPECT_EQ(pane->rows()->rows().first()->height(), MailListRow::kCompactHeight);
    pane->setCompact(false);
    EXPECT_EQ(pane->rows()->rows().first()->height(), MailListRow::kHeight);
    EXPECT_TRUE(pane->header()->controls()->isHidden());
}

TEST_F(MailListPaneTest, RowTapsOpenWhileItsBoxesRunOnlyTheirOwnAction) {
    // The rows run 5, 4, 3, so index 2 is id 3, which is read and not starred. The assertions stop
    // the test if the samples ever change.
    MailListRow* row = pane->rows()->rows()[2];
    ASSERT_EQ(row->item().id, QStringLiteral("3"));
    ASSERT_FALSE(row->item().flagged);
    // Set up before the clicks on the two boxes, so that an open request leaking from either would
    // be recorded.
    QSignalSpy opened(pane->rows(), &MailListRows::openRequested);
    QTest::mouseClick(row->checkbox(), Qt::LeftButton);
    EXPECT_EQ(mailbox.selectedIds, QSet<QString>{QStringLiteral("3")});
    EXPECT_EQ(row->importanceToggle()->toolTip(), QStringLiteral("중요 표시"));
    // No mail server here: the mark goes back and the failure is told.
    QTest::mouseClick(row->importanceToggle(), Qt::LeftButton);
    // The change runs asynchronously, so the test waits for the error text before it looks at the
    // mark again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.controller.errorText.has_value(); }));
    EXPECT_EQ(host.controller.errorText, QStringLiteral("중요 표시를 변경하지 못했습니다."));
    EXPECT_FALSE(row->importanceToggle()->isChecked());
    EXPECT_TRUE(opened.isEmpty());

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    // Exactly one request: the earlier clicks added none, and this one is not reported twice.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].value<MailListItem>().id, QStringLiteral("3"));
}
