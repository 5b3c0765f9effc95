#pragma once

namespace brindle {

// Loads the locale data that date formatting reads, for every locale, before any
// view formats a date. Throws when the data cannot be loaded.
void initializeDateFormatting();

} // namespace brindle
