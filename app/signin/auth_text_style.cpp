/*
 * Gives the sign-in pages one source for their text colours, and builds their translated labels by
 * passing font and colour through a single styling step.
 */
#include "signin/auth_text_style.h"

#include "i18n/translated_text.h"
#include "ui/kit_style.h"

namespace brindle {

QColor authTitleText() {
    return {0x14, 0x1B, 0x2D};
}

QColor authGreyText() {
    return {0x6B, 0x77, 0x8C};
}

QColor authMutedText() {
    return {0x8A, 0x94, 0xA6};
}

void styleAuthText(TranslatedText* text, int pixels, QFont::Weight weight, const QColor& colour) {
    text->setFont(KitStyle::font(pixels, weight));
    // Only the WindowText role of a copied palette changes, so the label keeps its other colours;
    // the copy takes effect once it is set back.
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
}

TranslatedText* makeAuthText(const QString& korean, const QString& key, int pixels,
                             QFont::Weight weight, const QColor& colour, QWidget* parent) {
    auto* text = new TranslatedText(korean, parent);
    text->setObjectName(key);
    text->setWordWrap(true);
    styleAuthText(text, pixels, weight, colour);
    return text;
}

} // namespace brindle
