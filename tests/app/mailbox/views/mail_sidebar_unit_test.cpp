/*
 * Checks the sidebar's rules as plain functions, with no window and no event loop: how quota
 * figures become text and a percent, which folders count as archives, and when a relay address is
 * in use. Each case is a table of inputs and expected results, with its rows placed at the edges
 * where an answer changes.
 */
#include <gtest/gtest.h>

#include "mailbox/views/mail_sidebar.h"
#include "mailbox/views/mail_sidebar_usage_card.h"
#include "mailbox/views/mail_usage.h"

using namespace brindle;

// The unit is chosen from the exact byte count before rounding, so 1048575, one byte short of a
// megabyte, reads "1024.0KB" and not "1.0MB". Plain bytes have no decimal. GB is the largest unit,
// so five times 1024 to the fourth stays "5120.0GB".
TEST(MailSidebarRules, QuotaSizesTakeOneDecimalInUnitsOf1024) {
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.0KB"},
        {1048575, "1024.0KB"},
        {1048576, "1.0MB"},
        {1073741823, "1024.0MB"},
        {1073741824, "1.0GB"},
        {1610612736, "1.5GB"},
        {5LL * 1024 * 1024 * 1024 * 1024, "5120.0GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(formatQuotaSize(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(MailSidebarRules, UsageTextAndPercent) {
    const std::optional<qint64> none;
    const struct {
        // A missing value and a zero differ. No used figure gives the counting text, no quota
        // leaves the used size alone, and a quota of 0 is printed but gives no percent. With both
        // known, 1610612736 of 10737418240 is 15, and 5 of 200 is 2.5, which becomes 3.
        std::optional<qint64> used;
        std::optional<qint64> quota;
        std::optional<qint64> serverPercent;
        bool unlimited;
        QString text;
        std::optional<int> percent;
    } cases[] = {
        {none, 10737418240, none, false, QStringLiteral("집계 중"), std::nullopt},
        {1610612736, 10737418240, none, false, QStringLiteral("1.5GB / 10.0GB"), 15},
        {524288, none, none, true, QStringLiteral("512.0KB / 무제한"), std::nullopt},
        {524288, 0, none, false, QStringLiteral("512.0KB / 0B"), std::nullopt},
        {524288, none, none, false, QStringLiteral("512.0KB"), std::nullopt},
        // The server's percent stands, clamped, whatever the bytes give.
        {1024, 2048, 140, false, QStringLiteral("1.0KB / 2.0KB"), 100},
        {1024, 2048, -3, false, QStringLiteral("1.0KB / 2.0KB"), 0},
        {1024, 2048, 7, false, QStringLiteral("1.0KB / 2.0KB"), 7},
        // Halves round away from zero; over the quota stops at 100.
        {5, 200, none, false, QStringLiteral("5B / 200B"), 3},
        {3000, 1000, none, false, QStringLiteral("2.9KB / 1000B"), 100},
    };
    for (const auto& [used, quota, serverPercent, unlimited, text, percent] : cases) {
        const MailUsage usage = MailUsage::of(used, quota, serverPercent, unlimited);
        EXPECT_EQ(usage.text, text);
        EXPECT_EQ(usage.percent, percent) << text.toStdString();
    }
}

TEST(MailSidebarRules, ArchiveFoldersAreLeftOutByKeyOrName) {
    // The word may stand anywhere in the key or the name, in any case, or in Korean in the name.
    // The key and the name are tested separately: "Arch" and "ive" would match only if joined.
    const struct {
        const char* key;
        const char* name;
        bool archive;
    } cases[] = {
        {"Archive", "보관", true},
        {"custom__x", "Old ARCHIVES", true},
        {"Projects", "아카이브 2023", true},
        {"INBOX", "받은메일함", false},
        {"Arch", "ive", false},
    };
    for (const auto& [key, name, archive] : cases) {
        const MailFolder folder{QString::fromUtf8(key),
                                QString::fromUtf8(name),
                                MailFolderKind::custom,
                                0,
                                0,
                                std::nullopt};
        EXPECT_EQ(MailSidebar::isArchiveFolder(folder), archive) << key;
    }
}

TEST(MailSidebarRules, TheRelayAddressNeedsTheAssistantOnAndAnAddress) {
    // Only a JSON true switches the relay on, so the text "true" and the number 1 do not. The
    // address is trimmed and must not be blank, and a number such as 42 is taken as text.
    const struct {
        const char* settings;
        std::optional<QString> relay;
    } cases[] = {
        {R"({"enabled": true, "notificationEmail": "  ai@corp.kr "})",
         QStringLiteral("ai@corp.kr")},
        {R"({"enabled": "true", "notificationEmail": "ai@corp.kr"})", std::nullopt},
        {R"({"enabled": 1, "notificationEmail": "ai@corp.kr"})", std::nullopt},
        {R"({"enabled": true, "notificationEmail": "   "})", std::nullopt},
        {R"({"enabled": true, "notificationEmail": null})", std::nullopt},
        {R"({"enabled": true, "notificationEmail": 42})", QStringLiteral("42")},
        {R"({"enabled": true})", std::nullopt},
    };
    for (const auto& [settings, relay] : cases)
        EXPECT_EQ(MailSidebarUsageCard::relayAddress(Json::parse(settings)), relay) << settings;
    // Settings that are missing altogether give no address either.
    EXPECT_EQ(MailSidebarUsageCard::relayAddress(std::nullopt), std::nullopt);
}
