#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"

using namespace brindle;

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
    const QList<MailListItem> kept = mailbox.keepLoadedBodies({item("3"), fresh, item("1")});
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[1].subject, QStringLiteral("loaded"));
    EXPECT_FALSE(kept[2].bodyLoaded);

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
    mailbox.applyFetchedFolderCount(inbox);
    EXPECT_EQ(mailbox.reportedFolderTotal, 0);
    EXPECT_EQ(mailbox.folders[0].messageCount, 0);
    EXPECT_EQ(mailbox.folders[0].unreadCount, 3);
    EXPECT_EQ(mailbox.currentFolder->messageCount, 0);
}
