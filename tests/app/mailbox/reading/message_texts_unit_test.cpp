/*
 * Pins the exact strings of the text helpers behind the message view: recipient summary, header
 * date and byte size. Results are compared whole, so a change in spacing, rounding or unit shows
 * up as a failure. The date test calls initializeDateFormatting() before it formats anything.
 */
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "i18n/date_formatting.h"
#include "mailbox/reading/message_texts.h"

using namespace brindle;

TEST(MessageTexts, RecipientSummaryNamesTheFirstAndCountsTheRest) {
    const QString a = QStringLiteral("a@example.com");
    const QString b = QStringLiteral("b@example.com");
    const QString c = QStringLiteral("c@example.com");
    EXPECT_EQ(recipientSummaryText({}), QStringLiteral("-"));
    EXPECT_EQ(recipientSummaryText({a}), a);
    EXPECT_EQ(recipientSummaryText({a, b}), QStringLiteral("a@example.com 외 1명"));
    EXPECT_EQ(recipientSummaryText({a, b, c}), QStringLiteral("a@example.com 외 2명"));
}

TEST(MessageTexts, HeaderDateReadsInKoreanOnTheTwelveHourClock) {
    initializeDateFormatting();
    struct Case {
        QTime time;
        const char* shown;
    };
    // Five past midnight and half past noon are the edge cases: hour modulo 12 gives 0 for both,
    // yet the text has to read 12.
    const Case cases[] = {
        {QTime(14, 7), "2024.03.05 (화) 02:07 오후"},
        {QTime(0, 5), "2024.03.05 (화) 12:05 오전"},
        {QTime(12, 30), "2024.03.05 (화) 12:30 오후"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown);
        EXPECT_EQ(messageHeaderDateText(QDateTime(QDate(2024, 3, 5), test.time)),
                  QString::fromUtf8(test.shown));
    }
    // The wall-clock time as the message holds it, whatever the zone.
    const QDateTime abroad(QDate(2024, 3, 5), QTime(14, 7), QTimeZone(-5 * 3600));
    EXPECT_EQ(messageHeaderDateText(abroad), QStringLiteral("2024.03.05 (화) 02:07 오후"));
    // A default QDateTime is invalid, and its text is empty instead of a made-up date.
    EXPECT_TRUE(messageHeaderDateText(QDateTime()).isEmpty());
}

TEST(MessageTexts, ByteSizesUseBinaryUnitsWithoutABlank) {
    struct Case {
        qint64 bytes;
        const char* shown;
    };
    // The unit follows from the byte count before rounding: 1048575 is one byte short of a
    // megabyte, so it stays in kilobytes and rounds up to 1024KB. Nothing lies above megabytes,
    // hence 5120.0MB for 5 GiB.
    const Case cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1KB"},
        // Kilobytes round to the nearest whole one, halves up.
        {1535, "1KB"},
        {1536, "2KB"},
        {1048575, "1024KB"},
        {1048576, "1.0MB"},
        {1572864, "1.5MB"},
        // Megabytes keep one decimal: 1.25 MiB rounds up.
        {1310720, "1.3MB"},
        {5LL * 1024 * 1024 * 1024, "5120.0MB"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bytes);
        EXPECT_EQ(formatByteSize(test.bytes), QString::fromUtf8(test.shown));
    }
}
