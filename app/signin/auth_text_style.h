#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace brindle {

class TranslatedText;

// The type and greys of the sign-in pages.
QColor authTitleText();
QColor authGreyText();
QColor authMutedText();
void styleAuthText(TranslatedText* text, int pixels, QFont::Weight weight, const QColor& colour);
// A wrapping translated text with its automation key.
TranslatedText* makeAuthText(const QString& korean, const QString& key, int pixels,
                             QFont::Weight weight, const QColor& colour, QWidget* parent);

} // namespace brindle
