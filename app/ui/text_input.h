#pragma once

class QLineEdit;

namespace brindle {

// Empties the input: no text, the cursor at 0, no selection, and no text still being
// composed by an input method (which a bare setText leaves behind).
void clearTextInput(QLineEdit* input);

} // namespace brindle
