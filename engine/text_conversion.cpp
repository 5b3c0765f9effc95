/*
 * Converts between UTF-16 and UTF-8 strictly, in both directions. One malformed sequence makes the
 * whole result empty, so a caller cannot tell bad input from empty input by the result alone.
 */
#include "text_conversion.h"

#include <cstdint>

namespace brindle::engine {

namespace {

// Expects a code point that the caller has already checked. U+20AC takes the three-byte branch:
// 0xe0 | 2, 0x80 | 0x02 and 0x80 | 0x2c give e2 82 ac.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

bool isSurrogate(char32_t code) {
    return code >= 0xd800 && code <= 0xdfff;
}

} // namespace

std::string utf8FromWide(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xd800 && unit <= 0xdbff) {
            if (i + 1 >= text.size())
                return {};
            const char32_t low = text[i + 1];
            if (low < 0xdc00 || low > 0xdfff)
                return {};
            // Each half carries ten bits: d83d de00 gives 0x10000 + (0x3d << 10) + 0x200, which is
            // 0x1f600. The extra increment below skips the low half.
            appendUtf8(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
            ++i;
        } else if (isSurrogate(unit)) {
            return {};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string wideFromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        int length = 0;
        char32_t code = 0;
        // The smallest code point that needs this length. It rejects overlong forms: c0 80 decodes
        // to 0, below the 0x80 that two bytes require.
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            code = lead & 0x1f;
            minimum = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            code = lead & 0x0f;
            minimum = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            return {};
        }
        // Checked before the loop, so a sequence cut off at the end is never read past the text.
        if (i + length > text.size())
            return {};
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return {};
            code = (code << 6) | (next & 0x3f);
        }
        if (code < minimum || code > 0x10ffff || isSurrogate(code))
            return {};
        if (code >= 0x10000) {
            // Splits the 20 bits left after the subtraction: 0x1f600 becomes 0xf600, then d83d and
            // de00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (code >> 10));
            out += static_cast<char16_t>(0xdc00 + (code & 0x3ff));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

} // namespace brindle::engine
