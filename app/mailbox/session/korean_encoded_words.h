#pragma once

#include <optional>

#include <QString>

namespace brindle {

// Decodes the RFC 2047 words of a header that name a Korean charset as CP949, the
// set Korean mailers really write (their labels name the narrower EUC-KR). Words in
// other charsets are kept as written, for the general decoder to take. None when the
// text holds no Korean word.
std::optional<QString> decodeKoreanEncodedWords(const QString& text);

} // namespace brindle
