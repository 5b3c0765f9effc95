/*
 * Pins down how loosely typed JSON values become integers, display text and object members, and
 * what stands in for a value that cannot be read.
 */
#include <gtest/gtest.h>

#include "api/lenient_json.h"

using namespace brindle;

// Numbers are cut toward zero (-7.9 gives -7), but text must be a whole number, so "7.5" yields
// the fallback. 1e30 does not fit into 64 bits. 9007199254740993 is 2^53 + 1, which a detour
// through double would change.
TEST(LenientJson, ReadsIntegersFromNumbersAndDecimalText) {
    const struct {
        Json value;
        qint64 expected;
    } cases[] = {
        {7, 7},       {7.9, 7},
        {-7.9, -7},   {"360", 360},
        {" 12 ", 12}, {"wide", -1},
        {"7.5", -1},  {nullptr, -1},
        {true, -1},   {Json::array({1}), -1},
        {1e30, -1},   {9007199254740993LL, 9007199254740993LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readLenientInt(c.value, -1), c.expected) << c.value.dump();
    EXPECT_FALSE(readLenientInteger("wide").has_value());
}

// Zero is a value and prints as "0"; only null and blank text give the dash or the caller's
// replacement.
TEST(LenientJson, DisplayTextOrDash) {
    EXPECT_EQ(displayTextOrDash(nullptr), "-");
    EXPECT_EQ(displayTextOrDash("   "), "-");
    EXPECT_EQ(displayTextOrDash("  word  "), "word");
    EXPECT_EQ(displayTextOrDash(0), "0");
    EXPECT_EQ(displayTextOrDash(nullptr, QStringLiteral("없음")), "없음");
}

TEST(LenientJson, MemberOfAnythingButAnObjectIsNull) {
    EXPECT_TRUE(jsonMember(Json::array({1}), "a").is_null());
    EXPECT_TRUE(jsonMember("text", "a").is_null());
    EXPECT_TRUE(jsonMember(Json::object(), "a").is_null());
    EXPECT_EQ(jsonMember(Json{{"a", 1}}, "a"), 1);
}
