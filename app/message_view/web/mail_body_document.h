#pragma once

#include <QString>

namespace brindle {

// The id of the element that holds the mail inside the document.
inline constexpr auto kMailBodyRootId = "Brindle-root";

// The document that shows a prepared mail body: the HTML sanitised once more inside a
// page that allows no script, frame, object, form or base change of the mail's, with
// images as the only remote content.
QString buildMailBodyDocument(const QString& html);

} // namespace brindle
