/*
 * Checks that the with-methods of a mail item hand back changed copies: the original keeps its
 * unset marks, while the copy points at the very same message handle instead of a second one.
 */
#include <gtest/gtest.h>

#include "mailbox/model/mail_list_item.h"
#include "mailbox/session/mail_message_handle.h"

using namespace brindle;

TEST(MailListItem, NamedChangesCopyTheItemAndShareItsServerHandle) {
    MailListItem original;
    original.id = QStringLiteral("5");
    original.message = std::make_shared<const MailMessageHandle>();
    const MailListItem opened = original.withSeen(true).withFlagged(true).withBodyLoaded(true);
    EXPECT_TRUE(opened.seen && opened.flagged && opened.bodyLoaded);
    EXPECT_EQ(opened.message, original.message);
    EXPECT_FALSE(opened.withSeen(false).seen);
    EXPECT_FALSE(original.seen || original.flagged || original.bodyLoaded);
}
