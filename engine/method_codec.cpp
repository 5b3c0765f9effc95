/*
 * Turns codec values, method calls and replies into bytes and back. Writer appends to a buffer,
 * while Reader walks one from the front and returns an empty optional when something cannot be
 * read; that result travels up through enclosing lists and maps to the decoder. The decoders read
 * values in the order the encoders wrote them and reject input with bytes left over. Both
 * directions share the tag and reply constants and rely on the same order of fields, so they must
 * change together.
 */
#include "method_codec.h"

#include <bit>
#include <cstring>

namespace brindle::engine {

namespace {

// The first byte of an encoded value. True and false are complete in their tag; text and byte
// arrays have the same layout and differ by tag alone.
enum Tag : std::uint8_t {
    tagNull = 0,
    tagTrue = 1,
    tagFalse = 2,
    tagInt = 3,
    tagReal = 4,
    tagText = 5,
    tagBytes = 6,
    tagList = 7,
    tagMap = 8,
};

// Deeper nesting than any message of ours needs; it keeps a hostile message from
// exhausting the stack.
constexpr int kMaxDepth = 64;

// These start a non-empty reply as a bare byte, not a tagged value, so they do not clash with
// tagNull and tagTrue.
constexpr std::uint8_t kReplySuccess = 0;
constexpr std::uint8_t kReplyError = 1;

// Holds a reference to the output, which must outlive the writer. Successive calls append, so
// several values can be written back to back.
class Writer {
public:
    explicit Writer(Bytes& out)
        : m_out(out) {}

    void byte(std::uint8_t value) { m_out.push_back(value); }

    // Writes seven bits per byte, lowest first, with 0x80 set while more follow. For 300 the low
    // bits are 0x2c and 2 is left over, giving 0xac and then 0x02. The do loop makes zero take one
    // byte instead of none.
    void size(std::uint64_t value) {
        do {
            std::uint8_t part = value & 0x7f;
            value >>= 7;
            if (value)
                part |= 0x80;
            byte(part);
        } while (value);
    }

    // Shifting keeps the byte order independent of the machine: 258 goes out as 02 01 and six zero
    // bytes.
    void fixed64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    void raw(const void* data, std::size_t length) {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        m_out.insert(m_out.end(), begin, begin + length);
    }

    // The type held in the variant selects the write overload. The list and map overloads call
    // back here for their items, so nesting is handled by recursion.
    void value(const CodecValue& value) {
        std::visit([this](const auto& v) { write(v); }, value.storage());
    }

private:
    void write(std::monostate) { byte(tagNull); }
    void write(bool v) { byte(v ? tagTrue : tagFalse); }
    // Negative numbers travel as two's complement: -1 becomes eight 0xff bytes, and the reader's
    // cast restores it.
    void write(std::int64_t v) {
        byte(tagInt);
        fixed64(static_cast<std::uint64_t>(v));
    }
    void write(double v) {
        byte(tagReal);
        fixed64(std::bit_cast<std::uint64_t>(v));
    }
    void write(const std::string& v) {
        byte(tagText);
        size(v.size());
        raw(v.data(), v.size());
    }
    void write(const Bytes& v) {
        byte(tagBytes);
        size(v.size());
        raw(v.data(), v.size());
    }
    void write(const CodecValue::List& v) {
        byte(tagList);
        size(v.size());
        for (const auto& item : v)
            value(item);
    }
    // The count is of pairs, not values, and Reader::map() relies on each key coming directly
    // before its item.
    void write(const CodecValue::Map& v) {
        byte(tagMap);
        size(v.size());
        for (const auto& [key, item] : v) {
            value(key);
            value(item);
        }
    }

    Bytes& m_out;
};

// Keeps m_pos at or below the input's size: reads check what is left before moving it, so
// remaining() cannot wrap. The input is held by reference and must outlive the reader.
class Reader {
public:
    explicit Reader(const Bytes& in)
        : m_in(in) {}

    bool atEnd() const { return m_pos == m_in.size(); }

    std::optional<std::uint8_t> byte() {
        if (atEnd())
            return std::nullopt;
        return m_in[m_pos++];
    }

    // Undoes Writer::size(): 0xac 0x02 gives 0x2c | (2 << 7), which is 300. The shift stops at 63,
    // so a tenth byte that still has 0x80 set makes the read fail.
    std::optional<std::uint64_t> size() {
        std::uint64_t result = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto part = byte();
            if (!part)
                return std::nullopt;
            result |= std::uint64_t{*part & 0x7fu} << shift;
            if (!(*part & 0x80))
                return result;
        }
        return std::nullopt;
    }

    std::optional<std::uint64_t> fixed64() {
        if (remaining() < 8)
            return std::nullopt;
        std::uint64_t result = 0;
        for (int i = 0; i < 8; ++i)
            result |= std::uint64_t{m_in[m_pos + i]} << (8 * i);
        m_pos += 8;
        return result;
    }

    // The depth counts enclosing lists and maps. A value inside 64 of them is still read, one
    // inside 65 is refused. A failed read does not put m_pos back.
    std::optional<CodecValue> value(int depth = 0) {
        if (depth > kMaxDepth)
            return std::nullopt;
        const auto tag = byte();
        if (!tag)
            return std::nullopt;
        switch (*tag) {
        case tagNull:
            return CodecValue();
        case tagTrue:
            return CodecValue(true);
        case tagFalse:
            return CodecValue(false);
        case tagInt:
            if (const auto v = fixed64())
                return CodecValue(static_cast<std::int64_t>(*v));
            return std::nullopt;
        case tagReal:
            if (const auto v = fixed64())
                return CodecValue(std::bit_cast<double>(*v));
            return std::nullopt;
        case tagText:
            if (const auto span = run())
                return CodecValue(std::string(span->first, span->second));
            return std::nullopt;
        case tagBytes:
            if (const auto span = run())
                return CodecValue(Bytes(span->first, span->second));
            return std::nullopt;
        case tagList:
            return list(depth);
        case tagMap:
            return map(depth);
        default:
            return std::nullopt;
        }
    }

private:
    std::size_t remaining() const { return m_in.size() - m_pos; }

    // A length-prefixed run of bytes, checked against what is left.
    std::optional<std::pair<const std::uint8_t*, const std::uint8_t*>> run() {
        const auto length = size();
        // Comparing with what is left, rather than adding the length to m_pos, avoids a sum that
        // could wrap for a huge length.
        if (!length || *length > remaining())
            return std::nullopt;
        const std::uint8_t* begin = m_in.data() + m_pos;
        m_pos += *length;
        return std::pair{begin, begin + *length};
    }

    std::optional<CodecValue> list(int depth) {
        const auto count = size();
        // Every element takes at least one byte, so a larger count is malformed.
        if (!count || *count > remaining())
            return std::nullopt;
        CodecValue::List items;
        // Without the check above, a few bytes claiming a vast count would ask for that much
        // memory here.
        items.reserve(*count);
        for (std::uint64_t i = 0; i < *count; ++i) {
            auto item = value(depth + 1);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return CodecValue(std::move(items));
    }

    std::optional<CodecValue> map(int depth) {
        const auto count = size();
        // A pair takes at least two bytes, so 5 remaining bytes allow at most 2 pairs. Halving the
        // remainder avoids the overflow that doubling the count could cause.
        if (!count || *count > remaining() / 2)
            return std::nullopt;
        CodecValue::Map entries;
        for (std::uint64_t i = 0; i < *count; ++i) {
            auto key = value(depth + 1);
            if (!key)
                return std::nullopt;
            auto item = value(depth + 1);
            if (!item)
                return std::nullopt;
            // When a key occurs twice the later item wins, so the map can end up smaller than the
            // count.
            entries.insert_or_assign(std::move(*key), std::move(*item));
        }
        return CodecValue(std::move(entries));
    }

    const Bytes& m_in;
    std::size_t m_pos = 0;
};

} // namespace

// The returned reference points into this reply, so the reply must outlive its use.
const CodecValue& MethodReply::valueOrThrow() const {
    switch (kind) {
    case Kind::success:
        return value;
    case Kind::error:
        throw MethodCallError(errorCode, errorMessage);
    case Kind::notImplemented:
        break;
    }
    throw MethodCallError("not_implemented", "the method is not implemented");
}

Bytes MethodCodec::encodeValue(const CodecValue& value) {
    Bytes out;
    Writer(out).value(value);
    return out;
}

std::optional<CodecValue> MethodCodec::decodeValue(const Bytes& bytes) {
    Reader reader(bytes);
    auto value = reader.value();
    if (!value || !reader.atEnd())
        return std::nullopt;
    return value;
}

Bytes MethodCodec::encodeMethodCall(const MethodCall& call) {
    Bytes out;
    Writer writer(out);
    writer.value(CodecValue(call.method));
    writer.value(call.arguments);
    return out;
}

// The name "hi" with null arguments is 05 02 68 69 00: the text tag, length 2, two letters, then
// the null tag. The name alone is refused, because even null arguments occupy a byte.
std::optional<MethodCall> MethodCodec::decodeMethodCall(const Bytes& bytes) {
    Reader reader(bytes);
    auto method = reader.value();
    if (!method || !method->isText())
        return std::nullopt;
    auto arguments = reader.value();
    if (!arguments || !reader.atEnd())
        return std::nullopt;
    return MethodCall{method->toText(), std::move(*arguments)};
}

// Not implemented writes nothing, which matches what the messenger sends for a dropped reply. A
// success holding null is still two bytes, 00 00, so the two stay distinct.
Bytes MethodCodec::encodeReply(const MethodReply& reply) {
    Bytes out;
    Writer writer(out);
    switch (reply.kind) {
    case MethodReply::Kind::notImplemented:
        break;
    case MethodReply::Kind::success:
        writer.byte(kReplySuccess);
        writer.value(reply.value);
        break;
    case MethodReply::Kind::error:
        writer.byte(kReplyError);
        writer.value(CodecValue(reply.errorCode));
        writer.value(CodecValue(reply.errorMessage));
        writer.value(reply.errorDetails);
        break;
    }
    return out;
}

MethodReply MethodCodec::decodeReply(const Bytes& bytes) {
    if (bytes.empty())
        return MethodReply::notImplemented();
    const auto malformed = MethodReply::error("malformed_reply", "The reply could not be read.");
    Reader reader(bytes);
    const auto kind = reader.byte();
    if (kind == kReplySuccess) {
        auto value = reader.value();
        if (!value || !reader.atEnd())
            return malformed;
        return MethodReply::success(std::move(*value));
    }
    if (kind == kReplyError) {
        const auto code = reader.value();
        const auto message = reader.value();
        auto details = reader.value();
        // The three reads above run even if an earlier one failed; their results are used only
        // when all of them succeeded and the input is used up.
        if (!code || !code->isText() || !message || !message->isText() || !details ||
            !reader.atEnd())
            return malformed;
        return MethodReply::error(code->toText(), message->toText(), std::move(*details));
    }
    return malformed;
}

} // namespace brindle::engine
