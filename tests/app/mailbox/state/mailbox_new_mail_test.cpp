/*
 * Hands one arriving message to the mailbox state under different settings and checks whether a
 * popup is shown and with what content. Each row sets the sign-in, the notification switches and
 * the window focus, calls onNewMail, and reads the outcome from a recorder that stands in for the
 * popup.
 */
#include <optional>

#include <gtest/gtest.h>

#include "core/app_controller.h"
#include "mailbox/model/mail_list_item.h"
#include "mailbox/state/mailbox_state.h"
#include "notify/notification_state.h"
#include "support/notification_popup_recorder.h"

using namespace brindle;
using namespace brindle::engine;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// The capitals in the address matter: the sender shown keeps them, while the group key is expected
// in lower case.
MailListItem arrival(const QString& senderName) {
    MailListItem item;
    item.id = QStringLiteral("31");
    item.senderName = senderName;
    item.senderAddress = QStringLiteral("Kim@Example.test");
    item.subject = QStringLiteral("회의 일정");
    return item;
}

TEST(MailboxNewMail, NotifiesOnlyWhenSignedInOnAndNotHiddenByTheFocusedWindow) {
    NotificationPopupRecorder popup;
    struct Row {
        const char* name;
        bool signedIn;
        bool enabled;
        bool focused;
        bool whileActive;
        QString senderName;
        bool shown;
        std::string sender;
    };
    const Row rows[] = {
        {"in the background", true, true, false, false, QStringLiteral("김철수"), true, "김철수"},
        {"focused, quiet while active", true, true, true, false, QStringLiteral("김철수"), false,
         ""},
        {"focused, shown while active", true, true, true, true, QStringLiteral("김철수"), true,
         "김철수"},
        {"blank personal name", true, true, false, true, QStringLiteral("  "), true,
         "Kim@Example.test"},
        {"notifications off", true, false, false, true, QStringLiteral("김철수"), false, ""},
        {"signed out", false, true, false, true, QStringLiteral("김철수"), false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppController controller;
        controller.initDefaults();
        controller.signedIn = row.signedIn;
        controller.sessionToken = QStringLiteral("token");
        NotificationState& notification = controller.state<NotificationState>();
        notification.notificationsEnabled = row.enabled;
        notification.notifyWhileAppActive = row.whileActive;
        notification.mainWindowFocused = [&row] { return row.focused; };
        // The controller is new for each row but the recorder is shared, so its count and last
        // call have to be cleared.
        popup.shows = 0;
        popup.lastShow.reset();

        controller.state<MailboxState>().onNewMail(arrival(row.senderName));
        // A row that expects a popup stops waiting as soon as one comes. The others use up the
        // whole 100 ms, to give an unwanted popup time to appear.
        waitUntil([&] { return popup.shows > 0; }, row.shown ? 2000ms : 100ms);
        ASSERT_EQ(popup.shows, row.shown ? 1 : 0);
        if (!row.shown)
            continue;
        ASSERT_EQ(popup.lastShow->method, "show");
        const CodecValue& arguments = popup.lastShow->arguments;
        // A name of blanks only counts as no name, and the address takes its place.
        EXPECT_EQ(arguments.at("sender").toText(), row.sender);
        EXPECT_EQ(arguments.at("subject").toText(), "회의 일정");
        EXPECT_EQ(arguments.at("groupKey").toText(), "kim@example.test");
        EXPECT_TRUE(arguments.at("playSound").isTrue());
        // Compared as text, so the order of the keys counts too. The remoteUid is the message's
        // id, 31.
        EXPECT_EQ(arguments.at("payload").toText(),
                  R"({"type":"mail","folder":"inbox","mailbox":"","remoteFolder":"INBOX",)"
                  R"("remoteUid":"31"})");
    }
}

} // namespace
