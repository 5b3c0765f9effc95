#include "signin/login_screen.h"

LoginScreen::LoginScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("login"));
}
