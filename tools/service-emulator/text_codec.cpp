/*
 * Converts bytes to and from base64, through OpenSSL's block functions, and percent-encoding, by
 * hand; the decoders return nothing for input they reject.
 */
#include "text_codec.h"

#include <openssl/evp.h>

namespace emulator {

std::string base64Encode(const std::string& bytes) {
    // Every 3 bytes, or part of 3, become 4 characters: 4 bytes give 8. The encoder also writes a
    // closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(size_t(written));
    return text;
}

std::optional<std::string> base64Decode(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (written < 0)
        return std::nullopt;
    // The block decoder counts padding as zero bytes.
    size_t padding = 0;
    // For "QQ==" the decoder reports 3 bytes; taking off 2 for the padding leaves the single byte
    // "A".
    for (auto it = text.rbegin(); it != text.rend() && *it == '=' && padding < 2; ++it)
        ++padding;
    bytes.resize(size_t(written) - padding);
    return bytes;
}

std::string percentEncode(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes from 0x80 up: 0xEA becomes "%EA".
    for (unsigned char c : bytes) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            text += char(c);
        } else {
            text += '%';
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    return text;
}

std::optional<std::string> percentDecode(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits are checked first because std::stoi would throw on "zz" and accept a sign or
        // space, as in "+4".
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
        bytes += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        // Skips the digits, so decoded text is not decoded again: "%2541" gives "%41".
        i += 2;
    }
    return bytes;
}

} // namespace emulator
