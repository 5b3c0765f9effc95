#include "ui/text_input.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace brindle {

void clearTextInput(QLineEdit* input) {
    // An empty input-method event ends any composition inside the widget; the reset
    // makes the platform's input method drop its own.
    QInputMethodEvent endComposition;
    QCoreApplication::sendEvent(input, &endComposition);
    if (input->hasFocus())
        QGuiApplication::inputMethod()->reset();
    input->clear();
    input->setCursorPosition(0);
}

} // namespace brindle
