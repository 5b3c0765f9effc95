/*
 * Checks how account data received as JSON becomes typed values, without any network traffic. The
 * signature reader is lenient and puts defaults in place of members it can't use. The profile
 * readers give an empty optional for an absent value but throw when the value is of the wrong
 * kind. The last test reads through the AccountState of an AppController, which takes its answers
 * from the overview stored in it. The management right depends on a real JSON true, not on
 * something that merely looks like it.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "account/account_profile.h"
#include "account/account_state.h"
#include "account/mail_signature_info.h"
#include "core/app_controller.h"

using namespace brindle;

// The width ends up between 240 and 720: 100 is raised to 240, 1000 is lowered to 720, and both
// limits pass unchanged. Numeric text counts as a number and 500.7 loses its fraction. Text that
// is no number gives the default 420, as does a missing member.
TEST(MailSignatureInfo, ImageWidthIsReadLenientlyAndClamped) {
    const struct {
        Json width;
        int expected;
    } cases[] = {{100, 240},     {1000, 720},  {"360", 360}, {"wide", 420},
                 {nullptr, 420}, {500.7, 500}, {240, 240},   {720, 720}};
    for (const auto& c : cases) {
        Json object = Json::object();
        // A null in the table means the member is left out, so that row covers a missing key and
        // not a JSON null.
        if (!c.width.is_null())
            object["imageWidth"] = c.width;
        EXPECT_EQ(MailSignatureInfo::fromJson(object).imageWidth, c.expected) << c.width.dump();
    }
}

TEST(MailSignatureInfo, ReadsTextsTrimmedAndOnlyTrueEnables) {
    const auto info = MailSignatureInfo::fromJson({{"enabled", true},
                                                   {"html", "  <p>홍길동</p>\n"},
                                                   {"text", " 홍길동 "},
                                                   {"imageUrl", " /files/card.png "}});
    EXPECT_TRUE(info.enabled);
    EXPECT_EQ(info.html, "<p>홍길동</p>");
    EXPECT_EQ(info.text, "홍길동");
    EXPECT_EQ(info.imageUrl, QStringLiteral("/files/card.png"));

    const auto odd = MailSignatureInfo::fromJson(
        {{"enabled", "true"}, {"html", 5}, {"imageUrl", "   "}, {"text", nullptr}});
    EXPECT_FALSE(odd.enabled);
    EXPECT_EQ(odd.html, "");
    EXPECT_EQ(odd.text, "");
    EXPECT_FALSE(odd.imageUrl.has_value());

    EXPECT_EQ(MailSignatureInfo::fromJson("not an object"), MailSignatureInfo{});
}

TEST(AccountProfile, TakesNameAndOnlyKnownLanguages) {
    const Json overview = {{"user", {{"displayName", " 홍길동 "}, {"preferredLocale", "ja"}}}};
    // The outer spaces stay, unlike in the signature texts; whoever uses the name has to trim it.
    EXPECT_EQ(accountProfile::displayName(overview), QStringLiteral(" 홍길동 "));
    EXPECT_EQ(accountProfile::language(overview), QStringLiteral("ja"));

    // The match is exact, so neither upper case nor a region suffix is mapped to a known language.
    for (const char* code : {"fr", "JA", "ja-JP", ""})
        EXPECT_FALSE(accountProfile::language({{"user", {{"preferredLocale", code}}}}).has_value())
            << code;

    const Json noUser = {{"setup", Json::object()}};
    EXPECT_FALSE(accountProfile::displayName(noUser).has_value());
    EXPECT_FALSE(accountProfile::language(noUser).has_value());
    EXPECT_FALSE(accountProfile::displayName({{"user", "홍길동"}}).has_value());
}

TEST(AccountProfile, OtherKindsFailTheReading) {
    EXPECT_THROW(accountProfile::displayName({{"user", {{"displayName", 5}}}}),
                 std::invalid_argument);
    EXPECT_THROW(accountProfile::language({{"user", {{"preferredLocale", true}}}}),
                 std::invalid_argument);
    // Null counts as absent, while a number in the same place throws.
    EXPECT_FALSE(accountProfile::displayName({{"user", {{"displayName", nullptr}}}}).has_value());
}

TEST(AccountProfile, OnlyTheValueTrueGrantsTheManagementRight) {
    EXPECT_TRUE(accountProfile::hasManagementRight({{"canManageBilling", true}}));
    EXPECT_FALSE(accountProfile::hasManagementRight({{"canManageBilling", "true"}}));
    EXPECT_FALSE(accountProfile::hasManagementRight({{"canManageBilling", 1}}));
    EXPECT_FALSE(accountProfile::hasManagementRight(Json::object()));
}

TEST(AccountState, DomainAndOverviewReaders) {
    AppController controller;
    AccountState& account = controller.state<AccountState>();
    // The domain is what follows the first '@', so "odd@a@b" gives "a@b"; without an '@' it is
    // empty.
    const std::vector<std::pair<QString, QString>> domains = {
        {QString(), QString()},
        {QStringLiteral("nodomain"), QString()},
        {QStringLiteral("kim@brindle.test"), QStringLiteral("brindle.test")},
        {QStringLiteral("odd@a@b"), QStringLiteral("a@b")},
    };
    for (const auto& [address, domain] : domains) {
        account.accountAddress = address;
        EXPECT_EQ(account.accountDomain(), domain);
    }

    // Before an overview is stored, both readers answer "no" instead of failing.
    EXPECT_FALSE(account.hasManagementRight());
    EXPECT_FALSE(account.setupInfo());
    account.accountOverview =
        Json::parse(R"({"canManageBilling": "true", "setup": {"status": "verified"}})");
    EXPECT_FALSE(account.hasManagementRight());
    ASSERT_TRUE(account.setupInfo());
    EXPECT_EQ((*account.setupInfo())["status"], "verified");
    // An array is not accepted as setup info, yet the right in the same overview still counts.
    account.accountOverview = Json::parse(R"({"canManageBilling": true, "setup": []})");
    EXPECT_TRUE(account.hasManagementRight());
    EXPECT_FALSE(account.setupInfo());
}
