/*
 * Creates the input fields and error texts of the forms. An error text starts empty and hidden,
 * and showAuthFieldProblem then fills it from a rule's result.
 */
#include "signin/auth_text_field.h"

#include <QLineEdit>

#include "i18n/input_decoration.h"
#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"
#include "ui/app_theme.h"

namespace brindle {

QLineEdit* makeAuthTextField(const QString& key, const QString& hintKorean, int height,
                             QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(key);
    field->setMinimumHeight(height);
    field->setTextMargins(8, 0, 8, 0);
    keepInputDecorationTranslated(field, {.hint = hintKorean},
                                  [field](const InputDecoration& shown) {
                                      // A decoration without a hint clears the placeholder.
                                      field->setPlaceholderText(shown.hint.value_or(QString()));
                                  });
    return field;
}

TranslatedText* makeAuthFieldError(const QString& key, QWidget* parent) {
    auto* error = makeAuthText({}, key, 12, QFont::Medium, AppTheme::error(), parent);
    // An explicit hide keeps the text hidden when its parent is shown.
    error->hide();
    return error;
}

void showAuthFieldProblem(TranslatedText* error, const QString& problem) {
    error->setKoreanText(problem);
    // An empty problem means the input passed, so the text disappears and its layout space closes.
    error->setVisible(!problem.isEmpty());
}

} // namespace brindle
