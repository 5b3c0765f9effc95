#include <gtest/gtest.h>

#include "base/app_enums.h"

using namespace brindle;

TEST(AppEnums, PreviewModeIsReadByItsExactName) {
    const std::vector<std::pair<QString, MailNotificationPreviewMode>> cases = {
        {QStringLiteral("hidden"), MailNotificationPreviewMode::hidden},
        {QStringLiteral("senderOnly"), MailNotificationPreviewMode::senderOnly},
        {QStringLiteral("senderAndSubject"), MailNotificationPreviewMode::senderAndSubject},
        {QStringLiteral("Hidden"), MailNotificationPreviewMode::senderAndSubject},
        {QStringLiteral("SENDERONLY"), MailNotificationPreviewMode::senderAndSubject},
        {QString(), MailNotificationPreviewMode::senderAndSubject},
        {QStringLiteral("none"), MailNotificationPreviewMode::senderAndSubject},
    };
    for (const auto& [name, mode] : cases)
        EXPECT_EQ(mailNotificationPreviewModeFromName(name), mode) << name.toStdString();
}

TEST(AppEnums, NamesAndDebugTexts) {
    EXPECT_EQ(enumName(MailSortOrder::unreadFirst), QStringLiteral("unreadFirst"));
    EXPECT_EQ(enumName(SettingsSection::language), QStringLiteral("language"));
    EXPECT_EQ(enumName(SettingsSection::members), QStringLiteral("members"));
    EXPECT_EQ(enumDebugText(MailFolderKind::trash), QStringLiteral("MailFolderKind.trash"));
    EXPECT_EQ(enumDebugText(BadgeTone::neutral), QStringLiteral("BadgeTone.neutral"));
    EXPECT_EQ(enumDebugText(ComposeMode::replyAll), QStringLiteral("ComposeMode.replyAll"));
}
