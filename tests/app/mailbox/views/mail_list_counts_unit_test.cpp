/*
 * Checks the figures that MailboxState works out from its folder, its loaded messages, the
 * reported total and the selection. No window is opened and no server is asked: each test writes
 * the state's fields directly and then reads the computed answers, so no notify() is needed in
 * between. The fixture is built anew for each test, but within one test the fields keep their
 * values from step to step, and several later checks rely on that.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"

using namespace brindle;

namespace {

// Unread messages have to be asked for with false, so a test's unread count can be read off its
// message list.
MailListItem message(const char* id, bool seen = true) {
    MailListItem item;
    item.id = QString::fromLatin1(id);
    item.seen = seen;
    return item;
}

// The counts are free of the loaded messages, which lets a test make the folder and the list
// disagree and see which one wins.
MailFolder inbox(int count, int unread) {
    return {
        QStringLiteral("INBOX"), QStringLiteral("받은메일함"), MailFolderKind::inbox, count, unread,
        QStringLiteral("INBOX")};
}

class MailListCounts : public testing::Test {
protected:
    MailListCounts() { controller.initDefaults(); }

    AppController controller;
    // Declared after controller because members are initialised in that order and this reference
    // is taken from it. It is bound before the constructor body calls initDefaults().
    MailboxState& mailbox = controller.state<MailboxState>();
};

} // namespace

TEST_F(MailListCounts, PageCountFromTheFolderTotal) {
    struct Case {
        std::optional<int> reported;
        int folderCount;
        int loaded;
        int pageSize;
        int pages;
    };
    // Pages round up: 101 messages at 50 a page need 3, while 100 fit exactly in 2. An empty
    // folder still has one page. The largest int at 10 a page would give 214748365 pages, so the
    // result is held at 999999.
    const Case cases[] = {
        {0, 0, 0, 50, 1},
        {101, 0, 0, 50, 3},
        {100, 0, 0, 50, 2},
        {std::numeric_limits<int>::max(), 0, 0, 10, 999999},
        // Without a reported total the larger of the folder's count and the loaded list.
        {std::nullopt, 20, 0, 10, 2},
        {std::nullopt, 0, 31, 10, 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.folderCount << " in folder, " << test.loaded
                                        << " loaded, size " << test.pageSize);
        mailbox.reportedFolderTotal = test.reported;
        // The fixture is shared by the whole loop, so each case sets every field it depends on,
        // including an emptied message list.
        mailbox.currentFolder = inbox(test.folderCount, 0);
        mailbox.messages.clear();
        for (int i = 0; i < test.loaded; ++i)
            mailbox.messages.append(message(QByteArray::number(i + 1).constData()));
        mailbox.pageSize = test.pageSize;
        EXPECT_EQ(mailbox.pageCount(), test.pages);
    }

    // The page size is still 10 from the last case, so 500 messages make 50 pages.
    mailbox.reportedFolderTotal = 500;
    mailbox.page = 1;
    EXPECT_TRUE(mailbox.hasNextPage());
    // A query of spaces counts as no search, so the 50 pages stay.
    mailbox.searchQuery = QStringLiteral("   ");
    EXPECT_EQ(mailbox.pageCount(), 50);
    // A real query shows its results on one page.
    mailbox.searchQuery = QStringLiteral("견적");
    EXPECT_EQ(mailbox.pageCount(), 1);
    EXPECT_FALSE(mailbox.hasNextPage());
}

TEST_F(MailListCounts, TotalAndUnreadWithAndWithoutAFolder) {
    // With no current folder both figures come from the list: three messages, of which 1 and 3 are
    // unread.
    mailbox.messages = {message("1", false), message("2"), message("3", false)};
    EXPECT_EQ(mailbox.currentFolderTotalCount(), 3);
    EXPECT_EQ(mailbox.currentFolderUnreadCount(), 2);

    mailbox.currentFolder = inbox(120, 7);
    EXPECT_EQ(mailbox.currentFolderTotalCount(), 120);
    EXPECT_EQ(mailbox.currentFolderUnreadCount(), 7);
    EXPECT_EQ(mailbox.loadedUnreadCount(), 2);
    // A reported total outranks the folder's own count, so 118 replaces 120.
    mailbox.reportedFolderTotal = 118;
    EXPECT_EQ(mailbox.currentFolderTotalCount(), 118);
}

TEST_F(MailListCounts, SelectAllTouchesOnlyTheVisibleIds) {
    mailbox.messages = {message("1"), message("2")};
    const QSet<QString> visible{QStringLiteral("1"), QStringLiteral("2")};
    mailbox.selectedIds = {QStringLiteral("elsewhere"), QStringLiteral("1")};
    EXPECT_FALSE(mailbox.allVisibleSelected());
    // One visible id is still unselected, so the first toggle adds it and gives elsewhere, 1 and
    // 2. The second finds both visible ids selected and removes just those, leaving elsewhere.
    mailbox.toggleSelectAllVisible(visible);
    EXPECT_TRUE(mailbox.allVisibleSelected());
    mailbox.toggleSelectAllVisible(visible);
    EXPECT_EQ(mailbox.selectedIds, QSet<QString>{QStringLiteral("elsewhere")});

    mailbox.toggleSelection(QStringLiteral("2"));
    mailbox.toggleSelection(QStringLiteral("elsewhere"));
    EXPECT_EQ(mailbox.selectedIds, QSet<QString>{QStringLiteral("2")});
    ASSERT_TRUE(mailbox.singleSelectedMessage());
    EXPECT_EQ(mailbox.singleSelectedMessage()->id, QStringLiteral("2"));
    // An id in neither the page nor the results is selected, yet is no message to answer.
    mailbox.selectedIds = {QStringLiteral("gone")};
    EXPECT_FALSE(mailbox.singleSelectedMessage());
    // With nothing visible the answer is false, not true by default as a plain check over an empty
    // list would give.
    mailbox.messages.clear();
    mailbox.toggleSelectAllVisible({});
    EXPECT_FALSE(mailbox.allVisibleSelected());
}
