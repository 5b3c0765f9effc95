#pragma once

#include <QWidget>

namespace brindle {

// The sign-in screen, shown while no user is signed in.
class LoginScreen : public QWidget {
    Q_OBJECT

public:
    explicit LoginScreen(QWidget* parent = nullptr);
};

} // namespace brindle
