#pragma once

#include <memory>

namespace brindle {

class InputFormatter;

// Typed capitals become small letters at once, where they were typed.
std::shared_ptr<InputFormatter> lowerCaseFormatter();
// Only digits stay, at most `limit` of them, pasted text included.
std::shared_ptr<InputFormatter> digitsFormatter(int limit);

} // namespace brindle
