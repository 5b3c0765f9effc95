#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace brindle {

class TranslatedText;

// A text field of the form pages, its hint kept in the display language.
QLineEdit* makeAuthTextField(const QString& key, const QString& hintKorean, int height,
                             QWidget* parent);
// The red rule text under a field, hidden until a rule fails.
TranslatedText* makeAuthFieldError(const QString& key, QWidget* parent);
// Shows `problem` under its field, or hides the text when it is empty.
void showAuthFieldProblem(TranslatedText* error, const QString& problem);

} // namespace brindle
