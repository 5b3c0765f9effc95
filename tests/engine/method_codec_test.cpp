/*
 * Checks the binary codec for channel values, calls and replies by encoding and decoding again,
 * and by feeding it bytes that must be refused. Values and calls decode to an optional that is
 * empty on bad input, while a reply always decodes to some reply, with bad input turned into an
 * error.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/method_codec.h"

using brindle::engine::Bytes;
using brindle::engine::CodecValue;
using brindle::engine::MethodCall;
using brindle::engine::MethodCodec;
using brindle::engine::MethodReply;

// Takes the edges of each kind: both ends of the 64-bit range, infinity, empty text, text outside
// ASCII, 300 bytes of data, and lists and maps inside each other.
TEST(MethodCodec, ValuesOfEveryKindSurviveTheRoundTrip) {
    const std::vector<CodecValue> values = {
        CodecValue(),
        CodecValue(true),
        CodecValue(false),
        CodecValue(std::int64_t{0}),
        CodecValue(std::numeric_limits<std::int64_t>::min()),
        CodecValue(std::numeric_limits<std::int64_t>::max()),
        CodecValue(-1.5),
        CodecValue(std::numeric_limits<double>::infinity()),
        CodecValue(""),
        CodecValue("받은메일함 📬"),
        // Bytes that are not UTF-8 cross unchanged; the receiver decides what they mean.
        CodecValue(std::string("\xff\xfe bad \xc0\x80")),
        CodecValue(Bytes{0, 1, 2, 255}),
        CodecValue(Bytes(300, 7)),
        CodecValue(CodecValue::List{1, "two", CodecValue::List{}, CodecValue()}),
        CodecValue(CodecValue::Map{{"mailbox", "a@b.test"},
                                   {"playSound", false},
                                   {42, CodecValue::Map{{"nested", CodecValue::List{1.0}}}}}),
    };
    for (const CodecValue& value : values) {
        const auto decoded = MethodCodec::decodeValue(MethodCodec::encodeValue(value));
        // An assertion and not an expectation, because the next line reads the optional.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, value);
    }
    // 60 and 60.0 stay apart.
    EXPECT_TRUE(MethodCodec::decodeValue(MethodCodec::encodeValue(60))->isInt());
    EXPECT_TRUE(MethodCodec::decodeValue(MethodCodec::encodeValue(60.0))->isReal());
    // NaN is tested apart from the list above, since it never equals itself and the comparison
    // there would fail.
    const auto nan = MethodCodec::decodeValue(MethodCodec::encodeValue(std::nan("")));
    EXPECT_TRUE(std::isnan(nan->toReal()));
}

// Each case breaks one rule of the format, and the decoder must return nothing instead of reading
// past the end, reserving a huge block or running out of stack.
TEST(MethodCodec, MalformedBytesAreRefused) {
    Bytes deep;
    // Builds 100000 lists inside each other, 200000 bytes, and the 0 after the loop closes them
    // with a complete value. The bytes are well formed, so only the depth can be the ground for
    // refusal.
    for (int i = 0; i < 100000; ++i) {
        deep.push_back(7); // a list
        deep.push_back(1); // of one element
    }
    deep.push_back(0);
    const std::vector<Bytes> cases = {
        {},                // nothing
        {99},              // unknown tag
        {3, 1, 2, 3},      // integer cut short
        {5, 10, 'a', 'b'}, // text longer than the bytes
        {5, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}, // huge length
        {7, 0xff, 0xff, 0xff, 0x7f}, // list claiming more elements than bytes
        {8, 1, 0},                   // map entry without its value
        {0, 0},                      // trailing bytes
        deep,                        // nesting past the cap
    };
    // The byte count is printed on failure to help tell which case it was; the nested one shows
    // 200001.
    for (const Bytes& bytes : cases)
        EXPECT_FALSE(MethodCodec::decodeValue(bytes).has_value()) << bytes.size();
}

// Covers the layer above plain values: a method name with its arguments, and the three kinds of
// reply.
TEST(MethodCodec, CallsAndRepliesRoundTrip) {
    const MethodCall call{"show", CodecValue::Map{{"payload", "{\"type\":\"mail\"}"}}};
    const auto decoded = MethodCodec::decodeMethodCall(MethodCodec::encodeMethodCall(call));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->method, "show");
    EXPECT_EQ(decoded->arguments, call.arguments);
    // A call's method must be a text.
    EXPECT_FALSE(MethodCodec::decodeMethodCall(MethodCodec::encodeValue(CodecValue::List{})));

    const auto success =
        MethodCodec::decodeReply(MethodCodec::encodeReply(MethodReply::success(true)));
    EXPECT_TRUE(success.isSuccess());
    EXPECT_EQ(success.value, CodecValue(true));

    const auto error = MethodCodec::decodeReply(MethodCodec::encodeReply(MethodReply::error(
        "invalid_arguments", "Windows notification popup data is missing.", CodecValue())));
    EXPECT_EQ(error.kind, MethodReply::Kind::error);
    EXPECT_EQ(error.errorCode, "invalid_arguments");
    EXPECT_EQ(error.errorMessage, "Windows notification popup data is missing.");
    EXPECT_TRUE(error.errorDetails.isNull());

    // notImplemented is sent as no bytes at all, so an empty message must also decode to it and
    // not count as malformed.
    EXPECT_TRUE(MethodCodec::encodeReply(MethodReply::notImplemented()).empty());
    EXPECT_EQ(MethodCodec::decodeReply({}).kind, MethodReply::Kind::notImplemented);

    // A reply that cannot be read still reaches the caller as an error with its own code, so a
    // waiting call gets an answer.
    const auto malformed = MethodCodec::decodeReply({9, 9});
    EXPECT_EQ(malformed.kind, MethodReply::Kind::error);
    EXPECT_EQ(malformed.errorCode, "malformed_reply");
}
