/*
 * Cuts UTF-8 text inside characters and CR LF pairs to show that the decoder and the line splitter
 * both carry an unfinished tail from call to call until finish() settles it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "api/stream_lines.h"

using namespace brindle;

TEST(StreamLines, StrictUtf8AcrossPiecesAndLineEndsAcrossPieces) {
    const struct {
        const char* name;
        std::vector<QByteArray> pieces;
        bool valid;
    } cases[] = {
        {"split Hangul", {"\xea", "\xb0\x80", "\xea\xb0", "\x80"}, true},
        {"four bytes split", {"\xf0\x9f", "\x98\x80"}, true},
        {"stray continuation", {"a\x80"}, false},
        {"overlong slash", {"\xc0\xaf"}, false},
        {"overlong three bytes", {"\xe0\x80", "\xaf"}, false},
        {"surrogate", {"\xed\xa0\x80"}, false},
        {"past U+10FFFF", {"\xf4\x90\x80\x80"}, false},
        {"cut off at the end", {"ok\xea\xb0"}, false},
        {"a bad byte after a split", {"\xea\xb0", "x"}, false},
    };
    for (const auto& c : cases) {
        Utf8StreamDecoder decoder;
        bool ok = true;
        for (const QByteArray& piece : c.pieces)
            ok = ok && decoder.decode(piece).has_value();
        // A character cut off at the end of the stream passes decode(), because more bytes could
        // still follow, so it takes finish() to reject it.
        EXPECT_EQ(ok && decoder.finish(), c.valid) << c.name;
    }
    Utf8StreamDecoder decoder;
    EXPECT_EQ(*decoder.decode("\xea\xb0"), "");
    EXPECT_EQ(*decoder.decode("\x80!"), QStringLiteral("가!"));

    LineSplitter splitter;
    EXPECT_EQ(splitter.push("a\r"), QStringList{"a"});
    // The leading LF belongs to the CR of the previous push, the next LF ends b, the CR ends an
    // empty line, and c is held until the next push makes it cd.
    EXPECT_EQ(splitter.push("\nb\n\rc"), (QStringList{"b", ""}))
        << "the LF after a CR ends nothing; an LF then a CR is two ends";
    EXPECT_EQ(splitter.push("d\r\n"), QStringList{"cd"});
    EXPECT_EQ(splitter.finish(), std::nullopt);
    splitter.push("tail");
    EXPECT_EQ(splitter.finish(), "tail");
}
