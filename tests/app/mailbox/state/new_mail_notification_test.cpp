/*
 * Checks the JSON payload attached to a new-mail notification and the title, body and group key
 * derived from the sender, subject and preview mode. Neither test needs a server or an application
 * object.
 */
#include <gtest/gtest.h>

#include "notify/mail_notification_payload.h"
#include "notify/new_mail_notifier.h"

using namespace brindle;

namespace {

TEST(NewMailNotification, PayloadJsonKeepsItsKeyOrder) {
    MailNotificationPayload payload;
    payload.mailbox = QStringLiteral("me@example.test");
    payload.remoteUid = QStringLiteral("42");
    // Compared as text, because parsing the JSON would hide a change in key order. Only two fields
    // are set; the others must come from the payload's defaults.
    EXPECT_EQ(payload.toJsonText(),
              QStringLiteral(R"({"type":"mail","folder":"inbox","mailbox":"me@example.test",)"
                             R"("remoteFolder":"INBOX","remoteUid":"42"})"));
}

TEST(NewMailNotification, TitleBodyAndGroupKeyFollowThePreviewMode) {
    using Mode = MailNotificationPreviewMode;
    MailNotificationPayload payload;
    payload.remoteUid = QStringLiteral("7");
    struct Row {
        QString address;
        Mode mode;
        QString sender;
        QString subject;
        QString title;
        QString body;
        QString groupKey;
    };
    // The group key is the address, trimmed and lowercased. Without an address it is the shown
    // title in lower case, so "Kim Lee" gives "kim lee". A blank sender or subject falls back to a
    // fixed text.
    const Row rows[] = {
        {" Kim@Example.test ", Mode::senderAndSubject, " 김철수 ", " 회의 ", "김철수", "회의",
         "kim@example.test"},
        {"a@b.test", Mode::senderAndSubject, "Kim", "  ", "Kim", "(제목 없음)", "a@b.test"},
        {"", Mode::senderOnly, "Kim Lee", "Hi", "Kim Lee", "새 메일이 도착했습니다.", "kim lee"},
        {"", Mode::hidden, "Kim", "Hi", "새 메일이 도착했습니다", "Brindle에서 확인해주세요.",
         "새 메일이 도착했습니다"},
        {"", Mode::senderAndSubject, " ", "Hi", "새 메일이 도착했습니다", "Hi",
         "새 메일이 도착했습니다"},
    };
    for (const Row& row : rows) {
        const auto content =
            NewMailNotificationContent::of(row.address, row.mode, row.sender, row.subject, payload);
        EXPECT_EQ(content.title, row.title) << row.sender.toStdString();
        EXPECT_EQ(content.body, row.body) << row.sender.toStdString();
        EXPECT_EQ(content.groupKey, row.groupKey) << row.sender.toStdString();
    }
}

} // namespace
