#include "signin/login_screen.h"

namespace brindle {

LoginScreen::LoginScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("login"));
}

} // namespace brindle
