#include <QDateTime>

#include <gtest/gtest.h>

#include "mailbox/model/mail_list_item.h"
#include "mailbox/views/mail_list_format.h"

using namespace brindle;

namespace {

QDateTime local(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

} // namespace

TEST(MailListFormat, SenderTextPrefersAMeaningfulName) {
    struct Case {
        const char* name;
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        {"김하늘", "sky@example.com", "김하늘"},
        {"  Jane Doe  ", "jane@example.com", "Jane Doe"},
        // A name that only repeats the address says nothing more.
        {"Jane@Example.com", " jane@example.com ", "jane"},
        {"", "noreply@service.test", "noreply"},
        {"", "@example.com", "@example.com"},
        {"", "no-at-sign", "no-at-sign"},
        {"", "a@b@c.test", "a"},
        {"", "", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.address);
        EXPECT_EQ(senderDisplayText(QString::fromUtf8(test.name), QString::fromUtf8(test.address)),
                  QString::fromUtf8(test.shown));
    }
}

TEST(MailListFormat, SentMailShowsItsRecipients) {
    MailListItem item;
    item.senderName = QStringLiteral("Me");
    item.senderAddress = QStringLiteral("me@example.com");
    item.sentFolder = true;
    EXPECT_EQ(mailRowSenderText(item), QStringLiteral("(받는 사람 없음)"));
    item.recipients = {QStringLiteral("a@example.com"), QStringLiteral("박민수")};
    EXPECT_EQ(mailRowSenderText(item), QStringLiteral("a@example.com, 박민수"));
    item.sentFolder = false;
    EXPECT_EQ(mailRowSenderText(item), QStringLiteral("Me"));
}

TEST(MailListFormat, DateByHowLongAgo) {
    struct Case {
        QDateTime date;
        QDateTime now;
        const char* shown;
    };
    // 10 March 2026 is a Tuesday.
    const QDateTime noon = local(2026, 3, 10, 12, 0);
    const Case cases[] = {
        {local(2026, 3, 10, 9, 5), noon, "09:05"},
        {noon.addSecs(-(6 * 24 + 23) * 3600), noon, "화"},
        {noon.addDays(-7), noon, "3.3"},
        // Not the same day, yet less than a whole day ago.
        {local(2026, 3, 9, 23, 59), local(2026, 3, 10, 0, 1), "월"},
        {local(2024, 12, 25, 10, 0), noon, "12.25"},
        // A date ahead of the clock is named by its weekday.
        {local(2026, 3, 11, 8, 0), noon, "수"},
        {QDateTime(), noon, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(formatMailListDate(test.date, test.now), QString::fromUtf8(test.shown));
    }
    // The calendar day counts in local time, whatever zone the date came in.
    const QDateTime morning = local(2026, 3, 10, 0, 30);
    EXPECT_TRUE(isSameCalendarDay(morning.toUTC(), morning));
}
