/*
 * Checks the UTF-8 and UTF-16 conversions in both directions, and that malformed input gives an
 * empty text instead of a partly converted one.
 */
#include <gtest/gtest.h>

#include "text_conversion.h"

TEST(TextConversion, ValidTextConvertsBothWays) {
    for (const std::string text :
         std::initializer_list<const char*>{"", "plain", "받은메일함", "é ß", "📬 mail", "\x7f"}) {
        const std::u16string wide = wideFromUtf8(text);
        EXPECT_EQ(utf8FromWide(wide), text);
    }
    // U+1F4EC lies above U+FFFF, so it takes two UTF-16 units, 0xD83D and 0xDCEC, while the Korean
    // syllable below takes one.
    EXPECT_EQ(wideFromUtf8("📬"), std::u16string(u"\U0001F4EC"));
    EXPECT_EQ(wideFromUtf8("한"), std::u16string(u"한"));
}

// The stray continuation case begins with valid text, which shows that a good prefix is dropped
// too.
TEST(TextConversion, InvalidUtf8GivesAnEmptyText) {
    for (const std::string& bad : {
             std::string("\xff"),             // no such byte
             std::string("ok \x80"),          // stray continuation
             std::string("\xc3"),             // cut short
             std::string("\xe2\x28\xa1"),     // bad continuation
             std::string("\xc0\xaf"),         // overlong slash
             std::string("\xe0\x80\xaf"),     // overlong, three bytes
             std::string("\xed\xa0\x80"),     // an encoded surrogate
             std::string("\xf4\x90\x80\x80"), // past U+10FFFF
         }) {
        EXPECT_TRUE(wideFromUtf8(bad).empty()) << bad;
    }
}

TEST(TextConversion, InvalidUtf16GivesAnEmptyText) {
    const std::u16string loneHigh = {u'a', char16_t(0xd83d)};
    const std::u16string loneLow = {char16_t(0xdc00), u'b'};
    // Both halves of a pair are present here, but a low surrogate may not come first.
    const std::u16string reversed = {char16_t(0xdc00), char16_t(0xd83d)};
    for (const auto& bad : {loneHigh, loneLow, reversed})
        EXPECT_TRUE(utf8FromWide(bad).empty());
}
