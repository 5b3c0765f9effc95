#pragma once

#include <optional>
#include <string>

namespace emulator {

std::string base64Encode(const std::string& bytes);
// None when the text is not padded base64.
std::optional<std::string> base64Decode(const std::string& text);
// Every byte but RFC 3986's unreserved characters as %XX, for header parameters.
std::string percentEncode(const std::string& bytes);
// None when a "%" is not followed by two hex digits.
std::optional<std::string> percentDecode(const std::string& text);

} // namespace emulator
