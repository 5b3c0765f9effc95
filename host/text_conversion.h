#pragma once

#include <string>
#include <string_view>

// Strict conversions between the system's UTF-16 texts and the UTF-8 texts that the
// program hands the app. Text that is not valid in its encoding (an unpaired
// surrogate, a malformed or overlong UTF-8 sequence) gives an empty text, never an
// error and never a replacement character.
std::string utf8FromWide(std::u16string_view text);
std::u16string wideFromUtf8(std::string_view text);
