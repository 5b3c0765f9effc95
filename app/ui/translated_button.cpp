#include "ui/translated_button.h"

#include <QEvent>

#include "i18n/translate.h"

namespace brindle {

TranslatedButton::TranslatedButton(const QString& korean, QWidget* parent)
    : QPushButton(parent)
    , m_korean(korean) {
    setText(translate(this, m_korean));
    setMinimumHeight(44);
    setCursor(Qt::PointingHandCursor);
}

void TranslatedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        setText(translate(this, m_korean));
    QPushButton::changeEvent(event);
}

} // namespace brindle
