#pragma once

#include <QString>

namespace brindle {

// The text an HTML body shows, for the list's preview when a mail has no plain text:
// its content without style sheets, scripts or the head, character references decoded,
// blocks kept apart by a blank, every run of blanks one blank.
QString mailHtmlPreviewText(const QString& html);

} // namespace brindle
