/*
 * Calls the emulator's mailbox routes over HTTP and compares the JSON replies with what an IMAP
 * client has put into a Dovecot account. Every test creates its own account and opens a session,
 * whose token goes along with the requests. Messages and folders reach the server through the IMAP
 * client, while the emulator's controls change only what the routes report, so a test can tell the
 * two sources apart. Expected UIDs follow from the order of the appends, and several checks depend
 * on requests made earlier in the same test.
 */
#include <QUuid>

#include <gtest/gtest.h>

#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/mailbox_snapshot.h"
#include "support/run_task.h"

using namespace brindle::test;
using Reply = EmulatorControl::JsonReply;

namespace {

// Goes through runTask so that the next step starts from a mailbox that already has the message.
// The tests rely on the call order: in a new INBOX the first append is UID 1, the second UID 2.
void append(mail::imap::ImapClient& client, const QString& mailbox, const QByteArray& message,
            const QList<QByteArray>& flags = {}) {
    runTask(client.append(mailbox, message, flags));
}

// Each piece of this body tries one step of making a preview. The title, the style, the script and
// the comment must vanish, the entities must be decoded and the tags dropped, which leaves
// "Quarterly report & figures".
QByteArray htmlMessage() {
    return "From: Sender <sender@brindle.test>\r\nSubject: html\r\n"
           "Message-ID: <html@brindle.test>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/html; charset=utf-8\r\n\r\n"
           "<html><head><title>T</title><style>p { color: red }</style></head>"
           "<body><p>Quarterly&nbsp;report &amp; <b>figures</b></p>"
           "<script>track()</script><!-- hidden --></body></html>\r\n";
}

// A Korean plain-text part in base64 beside an HTML one.
QByteArray alternativeMessage() {
    // The plain part comes first and must win over the HTML one. Its text has a line break inside,
    // which the expected preview shows as a single space, so the part has to be decoded from
    // base64 before white space is collapsed.
    return "From: Sender <sender@brindle.test>\r\nSubject: alt\r\n"
           "Message-ID: <alt@brindle.test>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/alternative; boundary=\"b\"\r\n\r\n"
           "--b\r\nContent-Type: text/plain; charset=utf-8\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           QStringLiteral("회의 일정을\n알려드립니다.").toUtf8().toBase64() +
           "\r\n--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>HTML</p>\r\n--b--\r\n";
}

// Finds a folder by its key. Without a match the result is a JSON null: callers can test it with
// is_null(), and a lookup such as ["count"] on it yields null, so the comparison fails instead of
// throwing.
Json statusOf(const Json& folders, const std::string& systemName) {
    for (const Json& folder : folders) {
        if (folder["systemName"] == systemName)
            return folder;
    }
    return nullptr;
}

// Joins UID and preview into one string per message, in the order of the reply, as in "1 Hello,
// plain text.". A single comparison then checks the order, the UIDs, the texts and the number of
// messages.
std::vector<std::string> snippetsOf(const Json& data) {
    std::vector<std::string> snippets;
    for (const Json& message : data["messages"])
        snippets.push_back(std::to_string(message["remoteUid"].get<int>()) + " " +
                           message["snippet"].get<std::string>());
    return snippets;
}

} // namespace

TEST(MailboxRoutes, SummaryAndPagesAnswerFromTheMailServer) {
    EmulatorControl emulator;
    DovecotAccount dovecot = DovecotAccount::create("mailbox-summary");
    // The line break, the two spaces and the tab in this body must all shrink to single spaces. It
    // is also the one INBOX message marked as seen, hence 3 unread out of 4.
    append(*dovecot.client, "INBOX", simpleMessage("plain", "Hello,\r\n  plain\ttext.\r\n"),
           {"\\Seen"});
    append(*dovecot.client, "INBOX", htmlMessage());
    append(*dovecot.client, "INBOX", alternativeMessage());
    // 200 characters without a space go past the preview limit, so the expected text is 130 of
    // them and an ellipsis.
    append(*dovecot.client, "INBOX", simpleMessage("long", QByteArray(200, 'x') + "\r\n"));
    append(*dovecot.client, "Sent", simpleMessage("sent"), {"\\Seen"});
    // The slash makes 2024 a child of Projects. The expected list holds the child alone, with no
    // entry for the parent.
    runTask(dovecot.client->createMailbox(QStringLiteral("Projects/2024")));
    const QString token = emulator.openSession(dovecot.account.address);

    const Reply summary =
        emulator.sendJson("GET", "/api/mailbox?folder=all&pageSize=10", nullptr, token);
    // The reply is const, and looking up an absent key in a const Json is undefined, so the test
    // stops here unless the request succeeded.
    ASSERT_EQ(summary.status, 200) << summary.body.dump();
    const Json& data = summary.body["data"];
    // Comparing the whole array also checks the order of the folders and that no other folder is
    // listed. The order of the keys inside an object does not matter.
    EXPECT_EQ(data["folders"], Json::parse(R"([
        {"systemName": "inbox", "name": "받은메일함", "count": 4, "unreadCount": 3},
        {"systemName": "sent", "name": "보낸메일함", "count": 1, "unreadCount": 0},
        {"systemName": "drafts", "name": "임시보관함", "count": 0, "unreadCount": 0},
        {"systemName": "spam", "name": "스팸메일함", "count": 0, "unreadCount": 0},
        {"systemName": "trash", "name": "휴지통", "count": 0, "unreadCount": 0},
        {"systemName": "custom__Projects/2024", "name": "2024", "count": 0, "unreadCount": 0}
    ])"))
        << "a nested folder is named by its last level and keyed by its path";
    // 10 GiB is 10737418240, more than 32 bits hold; starting with 10LL makes the whole product
    // 64-bit.
    EXPECT_EQ(data["mailboxQuotaBytes"], 10LL * 1024 * 1024 * 1024);
    // Only a lower bound, because the exact size depends on how the messages are stored. A few
    // small messages out of 10 GiB come to 0 percent below.
    EXPECT_GT(data["mailboxQuotaUsedBytes"].get<long long>(), 500);
    EXPECT_EQ(data["mailboxQuotaUsagePercent"], 0);
    EXPECT_EQ(data["mailboxQuotaIsUnlimited"], false);
    // The message in Sent is absent although the request named the folder "all" and a page of 10
    // had room for a fifth entry. The page holds the INBOX mail, UID 4 down to 1.
    EXPECT_EQ(
        snippetsOf(data),
        (std::vector<std::string>{"4 " + std::string(130, 'x') + "…", "3 회의 일정을 알려드립니다.",
                                  "2 Quarterly report & figures", "1 Hello, plain text."}))
        << "newest first, previews from the first text part, cut after 130 characters";

    // With 3 messages to a page, page 2 skips UIDs 4, 3 and 2 and leaves only the oldest, UID 1.
    const Reply second =
        emulator.sendJson("GET", "/api/mailbox?folder=inbox&page=2&pageSize=3", nullptr, token);
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(snippetsOf(second.body["data"]), (std::vector<std::string>{"1 Hello, plain text."}));
    const Reply sent =
        emulator.sendJson("GET", "/api/mailbox?folder=sent&page=1&pageSize=50", nullptr, token);
    EXPECT_EQ(sent.body["data"]["messages"].size(), 1u);
    // Page 3 would start after 6 messages while the folder has 4. That is a valid request with an
    // empty list, not an error.
    const Reply pastTheEnd =
        emulator.sendJson("GET", "/api/mailbox?folder=inbox&page=3&pageSize=3", nullptr, token);
    EXPECT_EQ(pastTheEnd.body["data"]["messages"], Json::array());

    // Values out of range or not numeric give 400, and so does a missing folder parameter where
    // one is required; a well-formed name that matches no folder gives 404. Page sizes 0 and 101
    // are refused, while 3, 10 and 50 are accepted above.
    const std::vector<std::pair<QString, int>> refusals = {
        {"/api/mailbox?folder=inbox&pageSize=0", 400},
        {"/api/mailbox?folder=inbox&pageSize=101", 400},
        {"/api/mailbox?folder=inbox&page=0", 400},
        {"/api/mailbox?folder=inbox&page=two", 400},
        {"/api/mailbox?folder=nowhere", 404},
        {"/api/mailbox/folder-status", 400},
        {"/api/mailbox/folder-status?folder=nowhere", 404},
    };
    for (const auto& [path, status] : refusals) {
        const Reply refused = emulator.sendJson("GET", path, nullptr, token);
        EXPECT_EQ(refused.status, status) << path.toStdString();
        // A refusal must also carry a text in "message", whatever its status.
        EXPECT_TRUE(refused.body["message"].is_string()) << path.toStdString();
    }
    // Without a token the request is refused even though its parameters are valid.
    EXPECT_EQ(emulator.sendJson("GET", "/api/mailbox?folder=all", nullptr, {}).status, 401);
}

// Sets the overrides first and then reads them back through several routes. What is not overridden
// still comes from the mail server: the inbox keeps its true count of 2 beside an unread count of
// 42.
TEST(MailboxRoutes, ControlsOverrideWhatTheWebApiReports) {
    EmulatorControl emulator;
    DovecotAccount dovecot = DovecotAccount::create("mailbox-controls");
    const QString address = dovecot.account.address;
    append(*dovecot.client, "INBOX", simpleMessage("first"));
    append(*dovecot.client, "INBOX", simpleMessage("second"));
    const QString token = emulator.openSession(address);

    // 42 is more than the two messages in the folder, so this number can only come from the
    // override.
    emulator.overrideUnreadCount(address, "inbox", 42);
    // The override names one folder view and one UID. Message 2 has none and keeps the preview
    // made from its own body.
    emulator.overrideSnippet(address, "all", 1, QStringLiteral("웹 API의 미리보기"));
    // A folder known to the web API alone, with 7 messages of which 3 are unread. These numbers
    // are reported as given, with no mail behind them.
    emulator.addOneSidedFolder(address, QStringLiteral("웹 전용"), "webApi", 7, 3);
    // The opposite case: the mailbox exists on the mail server, but the routes do not list it
    // until a create request registers it.
    emulator.addOneSidedFolder(address, "Local only", "mailServer");
    emulator.overrideQuota(address, {{"mailboxQuotaBytes", nullptr},
                                     {"mailboxQuotaUsedBytes", 1610612736},
                                     {"mailboxQuotaIsUnlimited", true}});

    const Reply summary =
        emulator.sendJson("GET", "/api/mailbox?folder=all&pageSize=10", nullptr, token);
    ASSERT_EQ(summary.status, 200) << summary.body.dump();
    const Json& data = summary.body["data"];
    EXPECT_EQ(statusOf(data["folders"], "inbox")["count"], 2);
    EXPECT_EQ(statusOf(data["folders"], "inbox")["unreadCount"], 42);
    EXPECT_EQ(statusOf(data["folders"], "custom__웹 전용"),
              Json::parse(R"({"systemName": "custom__웹 전용", "name": "웹 전용",
                              "count": 7, "unreadCount": 3})"));
    EXPECT_TRUE(statusOf(data["folders"], "custom__Local only").is_null())
        << "a folder of the mail server that the client has not registered";
    EXPECT_EQ(data["mailboxQuotaBytes"], nullptr);
    EXPECT_EQ(data["mailboxQuotaUsedBytes"], 1610612736);
    EXPECT_EQ(data["mailboxQuotaUsagePercent"], nullptr) << "no quota to count against";
    EXPECT_EQ(data["mailboxQuotaIsUnlimited"], true);
    EXPECT_EQ(snippetsOf(data), (std::vector<std::string>{"2 Hello.", "1 웹 API의 미리보기"}));

    // The same override has to show up in this route too, which nests its folders under "status"
    // where the summary uses "data".
    const Reply status =
        emulator.sendJson("GET", "/api/mailbox/folder-status?folder=inbox", nullptr, token);
    EXPECT_EQ(statusOf(status.body["status"]["folders"], "inbox")["unreadCount"], 42);
    // The path holds the percent-encoded UTF-8 form of the web-only folder's key, with %20 for the
    // space. Its count says 7, yet the page is empty, since a declared count makes no messages.
    const Reply webOnlyPage = emulator.sendJson(
        "GET", "/api/mailbox?folder=custom__%EC%9B%B9%20%EC%A0%84%EC%9A%A9&page=1&pageSize=50",
        nullptr, token);
    EXPECT_EQ(webOnlyPage.status, 200);
    EXPECT_EQ(webOnlyPage.body["data"]["messages"], Json::array());

    // Registering the mail server's folder lists it, without a second mailbox.
    const Reply registered =
        emulator.sendJson("POST", "/api/mailbox/folder-actions",
                          {{"action", "create"}, {"name", "local only"}}, token);
    EXPECT_EQ(registered.status, 200) << registered.body.dump();
    const Reply after =
        emulator.sendJson("GET", "/api/mailbox/folder-status?folder=inbox", nullptr, token);
    // The request spelled the name in lower case, but the folder is listed as "Local only", so
    // names are matched without regard to case and the server's spelling is kept.
    EXPECT_FALSE(statusOf(after.body["status"]["folders"], "custom__Local only").is_null());
    // A mailbox spelled as in the request would mean that the create had reached the mail server
    // instead of adopting the existing one.
    EXPECT_EQ(snapshotMailbox(*dovecot.client).count("local only"), 0u);
}

// A status request compares the folder with what the same session saw at its last reading and then
// remembers the new state. The order of the calls below is therefore part of the test: an answer
// of true uses up the change.
TEST(MailboxRoutes, FolderStatusTellsWhenTheFolderChangedSinceTheSessionReadIt) {
    EmulatorControl emulator;
    DovecotAccount dovecot = DovecotAccount::create("mailbox-changed");
    const QString token = emulator.openSession(dovecot.account.address);
    const QString other = emulator.openSession(dovecot.account.address);
    // Asks with force=1 and returns the flag. Calling it is itself a reading, so it changes what
    // the next call for that session answers.
    auto changed = [&](const QString& session, const QString& folder) {
        const Reply reply = emulator.sendJson(
            "GET", "/api/mailbox/folder-status?folder=" + folder + "&force=1", nullptr, session);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["status"]["currentFolderChanged"].get<bool>();
    };

    EXPECT_FALSE(changed(token, "inbox")) << "nothing was read before";
    append(*dovecot.client, "INBOX", simpleMessage("arrived"));
    // The earlier reading was of "inbox" and this one is of "all", yet the new message is noticed:
    // both names share one remembered state. That is why "inbox" has nothing new to report right
    // after.
    EXPECT_TRUE(changed(token, "all"));
    EXPECT_FALSE(changed(token, "inbox"));
    EXPECT_FALSE(changed(token, "sent"));
    // This session has read nothing so far, so its first answer is false although the message
    // arrived after it was opened.
    EXPECT_FALSE(changed(other, "inbox")) << "each session has its own view";
}

// Creates and deletes folders through the route and looks at the mail server itself after each, so
// a reply of 200 alone is not enough to pass.
TEST(MailboxRoutes, FolderActionsCreateAndDeleteOnTheMailServer) {
    EmulatorControl emulator;
    DovecotAccount dovecot = DovecotAccount::create("mailbox-folders");
    const QString token = emulator.openSession(dovecot.account.address);
    auto act = [&](const Json& body) {
        return emulator.sendJson("POST", "/api/mailbox/folder-actions", body, token);
    };
    const QString name = QStringLiteral("프로젝트 2024");

    // The blanks around the name must be trimmed: the mailbox is then looked up by the bare name.
    // The refusals below need this folder to exist, hence the ASSERT.
    const Reply created = act({{"action", "create"}, {"name", "  프로젝트 2024 "}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    EXPECT_EQ(snapshotMailbox(*dovecot.client).count(name), 1u);

    // The order matters for one row: the duplicate of the new folder is refused only because it
    // was created above and is not yet deleted. "inbox" and "받은메일함" are the key and the shown name
    // of the same built-in folder, and both count as taken. An unknown action gets 400, an unknown
    // folder 404.
    const std::vector<std::tuple<Json, int, std::string>> refusals = {
        {{{"action", "create"}, {"name", "   "}}, 400, "메일함 이름을 입력해주세요."},
        {{{"action", "create"}, {"name", "a/b"}},
         400,
         "메일함 이름에 사용할 수 없는 문자가 있습니다."},
        {{{"action", "create"}, {"name", "inbox"}}, 409, "이미 같은 이름의 메일함이 있습니다."},
        {{{"action", "create"}, {"name", "받은메일함"}},
         409,
         "이미 같은 이름의 메일함이 있습니다."},
        {{{"action", "create"}, {"name", "프로젝트 2024"}},
         409,
         "이미 같은 이름의 메일함이 있습니다."},
        {{{"action", "delete"}, {"folder", "inbox"}, {"label", "받은메일함"}},
         400,
         "기본 메일함은 삭제할 수 없습니다."},
        {{{"action", "delete"}, {"folder", "custom__없음"}, {"label", "없음"}},
         404,
         "메일함을 찾지 못했습니다."},
        {{{"action", "rename"}, {"name", "x"}}, 400, "잘못된 요청입니다."},
    };
    for (const auto& [body, status, message] : refusals) {
        const Reply refused = act(body);
        EXPECT_EQ(refused.status, status) << body.dump();
        EXPECT_EQ(refused.body["message"], message) << body.dump();
    }

    // A delete names the folder by its key, which is "custom__" followed by the name, and sends
    // the shown name as the label.
    const Reply deleted = act(
        {{"action", "delete"}, {"folder", "custom__프로젝트 2024"}, {"label", "프로젝트 2024"}});
    EXPECT_EQ(deleted.status, 200) << deleted.body.dump();
    EXPECT_EQ(snapshotMailbox(*dovecot.client).count(name), 0u);

    // This folder has no mailbox on the mail server, so the delete must succeed without one and
    // take the entry off the emulator's own list.
    emulator.addOneSidedFolder(dovecot.account.address, "Web only", "webApi");
    EXPECT_EQ(
        act({{"action", "delete"}, {"folder", "custom__Web only"}, {"label", "Web only"}}).status,
        200);
    EXPECT_EQ(emulator.mailbox(dovecot.account.address)["webOnlyFolders"], Json::array());
}

TEST(MailboxRoutes, SyncAllRereadsTheMailboxAndCanBeThrottled) {
    EmulatorControl emulator;
    DovecotAccount dovecot = DovecotAccount::create("mailbox-sync");
    const QString address = dovecot.account.address;
    const QString token = emulator.openSession(address);

    // Two requests in a row pass, so there is no waiting time unless a test sets one.
    EXPECT_EQ(emulator.sendJson("POST", "/api/mailbox/sync-all", nullptr, token).status, 200);
    EXPECT_EQ(emulator.sendJson("POST", "/api/mailbox/sync-all", nullptr, token).status, 200);

    // Sets a waiting time of 60000 ms. The syncs made before it do not count: the next request
    // still passes and starts the wait, and the one after it gets 429 with this message.
    emulator.throttleSyncAll(address, 60'000, QStringLiteral("잠시 후 다시 동기화해주세요."));
    EXPECT_EQ(emulator.sendJson("POST", "/api/mailbox/sync-all", nullptr, token).status, 200);
    const Reply throttled = emulator.sendJson("POST", "/api/mailbox/sync-all", nullptr, token);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.body["message"], "잠시 후 다시 동기화해주세요.");
    // Zero lifts the limit at once, even though the 60 seconds are far from over.
    emulator.throttleSyncAll(address, 0);
    EXPECT_EQ(emulator.sendJson("POST", "/api/mailbox/sync-all", nullptr, token).status, 200);

    // The fault table reaches these routes as every other.
    emulator.addFault({{"path", "/api/mailbox/folder-status"},
                       {"token", token.toStdString()},
                       {"status", 503},
                       {"body", Json{{"message", "점검 중입니다."}}}});
    const Reply fault =
        emulator.sendJson("GET", "/api/mailbox/folder-status?folder=inbox", nullptr, token);
    EXPECT_EQ(fault.status, 503);
    EXPECT_EQ(fault.body["message"], "점검 중입니다.");
    // The fault answered one request and is gone, so the same request now gets the route's own
    // reply.
    EXPECT_EQ(
        emulator.sendJson("GET", "/api/mailbox/folder-status?folder=inbox", nullptr, token).status,
        200);
}
