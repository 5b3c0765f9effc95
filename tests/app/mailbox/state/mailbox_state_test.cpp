/*
 * Checks how the mailbox state merges folder lists, keeps counts and quota, and orders, filters
 * and pages messages, on values made by hand and without a connected account. The tests write the
 * state's public fields, call one method and read the fields back. The current folder is a copy
 * beside the folder list, so several checks look at both to see that they change together. The
 * helpers between the tests build short items and folders and reduce lists to their keys or ids,
 * which makes order easy to compare.
 */
#include <limits>
#include <stdexcept>

#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "support/run_task.h"

using namespace brindle;
using brindle::test::runTask;

namespace {

MailListItem item(const char* id, bool bodyLoaded = false) {
    MailListItem item;
    item.id = QString::fromLatin1(id);
    item.bodyLoaded = bodyLoaded;
    return item;
}

} // namespace

TEST(MailboxState, KeepsLoadedBodiesAndCountsOfFetchedPages) {
    AppController controller;
    controller.initDefaults();
    MailboxState& mailbox = controller.state<MailboxState>();
    MailListItem loaded = item("2", true);
    loaded.subject = QStringLiteral("loaded");
    mailbox.messages = {item("1"), loaded};
    MailListItem fresh = item("2");
    fresh.subject = QStringLiteral("fresh");
    // The result follows the order of the fetched page: 3 is new, 2 is replaced by the copy whose
    // body is loaded, and 1 stays as fetched because the old copy had no body to keep.
    const QList<MailListItem> kept = mailbox.keepLoadedBodies({item("3"), fresh, item("1")});
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[1].subject, QStringLiteral("loaded"));
    EXPECT_FALSE(kept[2].bodyLoaded);

    // A page fetched while a move runs may still contain the moved message; dropping id 3 leaves
    // two of the three.
    mailbox.inFlightMessageIds = {QStringLiteral("3")};
    EXPECT_EQ(mailbox.withoutMovesInFlight(kept).size(), 2);

    MailListItem replaced = item("1");
    replaced.seen = true;
    mailbox.replaceMessage(replaced);
    EXPECT_TRUE(mailbox.messages[0].seen);

    const MailFolder inbox{QStringLiteral("INBOX"),
                           QStringLiteral("받은메일함"),
                           MailFolderKind::inbox,
                           7,
                           3,
                           std::nullopt};
    mailbox.folders = {inbox};
    mailbox.currentFolder = inbox;
    // The session has fetched nothing yet, so it counted 0 messages.
    mailbox.storeFolderCount(inbox);
    // The session's 0 replaces the 7 in the folder list and in the current folder, while the 3
    // unread stay as they were.
    EXPECT_EQ(mailbox.reportedFolderTotal, 0);
    EXPECT_EQ(mailbox.folders[0].messageCount, 0);
    EXPECT_EQ(mailbox.folders[0].unreadCount, 3);
    EXPECT_EQ(mailbox.currentFolder->messageCount, 0);
}

namespace {

// Fills the server mailbox from the key: the all-mail folder reads INBOX, and a name such as Sent
// stands for itself. The key is compared as a QByteArray, since == on two char pointers would
// compare addresses.
MailFolder folder(const char* key, const char* name, MailFolderKind kind, int count = 0,
                  int unread = 0) {
    return {QString::fromUtf8(key),
            QString::fromUtf8(name),
            kind,
            count,
            unread,
            kind == MailFolderKind::custom && QByteArray(key).startsWith("custom__")
                ? std::nullopt
                : std::optional(QString::fromUtf8(key == QByteArray("__all__") ? "INBOX" : key))};
}

MailFolderStatus status(const char* systemName, const char* name, int count, int unread) {
    return {QString::fromUtf8(systemName), QString::fromUtf8(name), count, unread};
}

QStringList keysOf(const QList<MailFolder>& folders) {
    QStringList keys;
    for (const MailFolder& each : folders)
        keys.append(each.key);
    return keys;
}

} // namespace

TEST(MailboxFolders, MergesSystemWebOnlyAndServerOnlyFolders) {
    const QList<MailFolder> server = {
        folder("__all__", "전체메일", MailFolderKind::all, 4, 2),
        folder("INBOX", "받은메일함", MailFolderKind::inbox, 4, 2),
        folder("Sent", "보낸메일함", MailFolderKind::sent, 1, 0),
        folder("Projects", "Projects", MailFolderKind::custom, 9, 3),
        folder("Local", "Local", MailFolderKind::custom, 5, 1),
        folder("Trash", "휴지통", MailFolderKind::trash, 0, 0),
    };
    const QList<MailFolderStatus> statuses = {
        status("inbox", "받은메일함", 40, 20),
        status("trash", "휴지통", 6, 6),
        status("custom__Web", "Web", 2, 1),
        status("custom__projects", " projects ", 90, 30),
    };
    // The statuses come from the web API and overlap the server's list only in part: two match
    // system folders, one is known to the web alone and one matches a custom folder by name. Sent
    // and Local have no status.
    const QList<MailFolder> merged = MailboxState::mergeFolderLists(server, statuses);
    // System folders come first in the server's order, then custom folders in the order of the
    // statuses, and last the custom folders that only the server has. Projects appears once, under
    // the key of its status.
    EXPECT_EQ(keysOf(merged), (QStringList{"__all__", "INBOX", "Sent", "Trash", "custom__Web",
                                           "custom__projects", "Local"}));
    EXPECT_EQ(merged[0].unreadCount, 2) << "the all-mail folder keeps the server's counts";
    EXPECT_EQ(merged[1].messageCount, 40);
    EXPECT_EQ(merged[1].unreadCount, 20);
    EXPECT_EQ(merged[2].messageCount, 1) << "no status: as the server counted";
    EXPECT_EQ(merged[3].unreadCount, 6);
    EXPECT_EQ(merged[4].messageCount, 2);
    EXPECT_FALSE(merged[4].mailbox) << "only the web API has it";
    // The names match after trimming and without regard to case. The key and the display name come
    // from the status, but the counts stay 9 and 3, not 90 and 30.
    EXPECT_EQ(merged[5].messageCount, 9) << "matched by name: the server's counts and mailbox";
    EXPECT_EQ(merged[5].mailbox, QStringLiteral("Projects"));
    EXPECT_EQ(merged[5].displayName, QStringLiteral(" projects "));
    EXPECT_EQ(merged[6].kind, MailFolderKind::custom);
}

TEST(MailboxFolders, StatusesCountsAndQuota) {
    AppController controller;
    controller.initDefaults();
    MailboxState& mailbox = controller.state<MailboxState>();
    mailbox.folders = {folder("__all__", "전체메일", MailFolderKind::all, 1, 1),
                       folder("INBOX", "받은메일함", MailFolderKind::inbox, 1, 1),
                       folder("Work", "Work", MailFolderKind::custom, 1, 1)};
    mailbox.currentFolder = mailbox.folders[0];
    // Only the inbox has a status by key; Work finds its own by name.
    mailbox.applyFolderStatuses({status("inbox", "x", 10, 3), status("custom__a", " WORK ", 8, 2),
                                 status("inbox", "y", 12, 5)});
    // Here, unlike in the merge, the all-mail folder takes over the inbox's status: 12 messages
    // with 5 unread.
    EXPECT_EQ(mailbox.folders[0].unreadCount, 5) << "the later status of a key wins";
    EXPECT_EQ(mailbox.folders[1].messageCount, 12);
    EXPECT_EQ(mailbox.folders[2].unreadCount, 2);
    EXPECT_EQ(mailbox.currentFolder->messageCount, 12);
    // The total that paging uses follows the current folder, so it moves from 1 to 12 together
    // with the count.
    EXPECT_EQ(mailbox.reportedFolderTotal, 12);

    // Opening an unread message of the all-mail folder lowers the inbox too; never below
    // 0, never above the largest 32-bit count.
    mailbox.adjustUnreadCount(-1);
    // 5 - 1 = 4 in the all-mail folder, the inbox and the separate current folder; Work, which is
    // not open, keeps its 2.
    EXPECT_EQ(mailbox.folders[0].unreadCount, 4);
    EXPECT_EQ(mailbox.folders[1].unreadCount, 4);
    EXPECT_EQ(mailbox.folders[2].unreadCount, 2);
    EXPECT_EQ(mailbox.currentFolder->unreadCount, 4);
    mailbox.adjustUnreadCount(-100);
    EXPECT_EQ(mailbox.folders[1].unreadCount, 0);
    mailbox.adjustUnreadCount(std::numeric_limits<int>::max());
    // The first call brings the count from 0 to the largest int; this one would overflow if the
    // sum were not held at that limit.
    mailbox.adjustUnreadCount(std::numeric_limits<int>::max());
    EXPECT_EQ(mailbox.folders[1].unreadCount, std::numeric_limits<int>::max());

    // Numbers may come as strings, so "1024" is read as 1024, and fractions are cut off, so 512.7
    // becomes 512. Text that is no number leaves the value unset.
    mailbox.applyMailboxQuota(Json::parse(R"({"mailboxQuotaBytes": "1024",
        "mailboxQuotaUsedBytes": 512.7, "mailboxQuotaUsagePercent": "x",
        "mailboxQuotaIsUnlimited": "true"})"));
    EXPECT_EQ(mailbox.quotaBytes, 1024);
    EXPECT_EQ(mailbox.quotaUsedBytes, 512);
    EXPECT_FALSE(mailbox.quotaUsagePercent);
    EXPECT_FALSE(mailbox.quotaUnlimited) << "only the JSON value true";
    mailbox.applyMailboxQuota(Json::parse(R"({"mailboxQuotaIsUnlimited": true})"));
    EXPECT_TRUE(mailbox.quotaUnlimited);
    // A null value clears what the call before had set, so no quota of an earlier answer remains.
    mailbox.applyMailboxQuota(Json());
    EXPECT_FALSE(mailbox.quotaBytes || mailbox.quotaUnlimited);
}

TEST(MailboxFolders, ReadsStatusesLeniently) {
    const QList<MailFolderStatus> read = readMailFolderStatuses(Json::parse(
        R"([{"systemName": " inbox ", "name": null, "count": 3}, 7, {"unreadCount": 2.9}])"));
    // The bare 7 is no object and is skipped, which leaves two entries. Null or absent fields get
    // an empty text or 0, and 2.9 is cut to 2.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].systemName, QStringLiteral("inbox"));
    EXPECT_EQ(read[0].name, QString());
    EXPECT_EQ(read[0].unreadCount, 0);
    EXPECT_EQ(read[1].unreadCount, 2);
    // An object in place of the array gives an empty list, not an error.
    EXPECT_TRUE(readMailFolderStatuses(Json::object()).isEmpty());
    // A count given as a string is refused here, although the quota fields accept one.
    EXPECT_THROW(readMailFolderStatuses(Json::parse(R"([{"count": "3"}])")), std::invalid_argument);
}

namespace {

// All items share the month and the hour, so the day alone decides which is newer, and equal days
// give a true tie.
MailListItem dated(const char* id, int day, bool seen, const char* subject = "") {
    MailListItem item;
    item.id = QString::fromLatin1(id);
    item.date = QDateTime(QDate(2024, 1, day), QTime(9, 0), QTimeZone::utc());
    item.seen = seen;
    item.subject = QString::fromUtf8(subject);
    return item;
}

QStringList idsOf(const QList<MailListItem>& items) {
    QStringList ids;
    for (const MailListItem& each : items)
        ids.append(each.id);
    return ids;
}

} // namespace

TEST(MailboxPaging, OrdersAndFiltersTheVisibleMessages) {
    AppController controller;
    controller.initDefaults();
    MailboxState& mailbox = controller.state<MailboxState>();
    mailbox.messages = {dated("9", 1, false, "Old unread"), dated("10", 3, true, "Newest"),
                        dated("12", 2, true, "Report"), dated("x", 2, false, "report draft")};
    // Day 3 comes first, then the two of day 2, where 12 beats the 0 that x counts as, then day 1.
    // By id alone, 12 would come before 10.
    EXPECT_EQ(idsOf(mailbox.visibleMessages()), (QStringList{"10", "12", "x", "9"}))
        << "equal dates: the larger UID first, a non-numeric id counts as 0";
    mailbox.setSortOrder(MailSortOrder::unreadFirst);
    // The unread x and 9 move ahead of the read ones, and within each group the newer date still
    // leads.
    EXPECT_EQ(idsOf(mailbox.visibleMessages()), (QStringList{"x", "9", "10", "12"}));
    EXPECT_EQ(idsOf(mailbox.messages), (QStringList{"9", "10", "12", "x"})) << "kept as loaded";

    mailbox.setSortOrder(MailSortOrder::latest);
    mailbox.searchQuery = QStringLiteral("   ");
    // A query of blanks only filters nothing.
    EXPECT_EQ(mailbox.visibleMessages().size(), 4);
    mailbox.searchQuery = QStringLiteral(" REPORT ");
    // The query is trimmed and matched without regard to case, so it finds both Report and report
    // draft.
    EXPECT_EQ(idsOf(mailbox.visibleMessages()), (QStringList{"12", "x"}));
    mailbox.serverSearchResults = QList<MailListItem>{dated("3", 1, true), dated("4", 1, true)};
    // Results from the server replace the local filter: these two have empty subjects and would
    // not match the query. They are still sorted, with the larger UID first on the equal date.
    EXPECT_EQ(idsOf(mailbox.visibleMessages()), (QStringList{"4", "3"}));
    EXPECT_EQ(mailbox.pageCount(), 1) << "one page while searching";
}

TEST(MailboxPaging, CountsPagesAndIgnoresPagesOutsideThem) {
    AppController controller;
    controller.initDefaults();
    MailboxState& mailbox = controller.state<MailboxState>();
    // Without a current folder there is still one page, so page 1 exists even for an empty view.
    EXPECT_EQ(mailbox.pageCount(), 1);
    mailbox.currentFolder = folder("INBOX", "받은메일함", MailFolderKind::inbox, 120, 0);
    // 120 messages at 50 a page make 2.4 pages, rounded up to 3.
    EXPECT_EQ(mailbox.pageCount(), 3);
    mailbox.reportedFolderTotal = 50;
    // A reported total goes before the folder's own count of 120, and exactly 50 messages do not
    // open a second page.
    EXPECT_EQ(mailbox.pageCount(), 1);
    mailbox.reportedFolderTotal = std::numeric_limits<int>::max();
    // 2147483647 / 50 would be about 43 million pages; the number is capped.
    EXPECT_EQ(mailbox.pageCount(), 999999);

    // 101 messages make 3 pages. Of the targets below, 0, 4 and -1 lie outside them and 2 is
    // already open; of the sizes, 50 is the one in use and the others are not accepted.
    mailbox.reportedFolderTotal = 101;
    mailbox.page = 2;
    mailbox.selectedIds = {QStringLiteral("1")};
    for (const int target : {0, 2, 4, -1})
        runTask(mailbox.goToPage(target));
    for (const int size : {0, 20, 50, 1000})
        runTask(mailbox.setPageSize(size));
    EXPECT_EQ(mailbox.page, 2);
    EXPECT_EQ(mailbox.pageSize, 50);
    EXPECT_EQ(mailbox.selectedIds.size(), 1) << "nothing was asked of the session";
}
