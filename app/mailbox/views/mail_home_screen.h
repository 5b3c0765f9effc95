#pragma once

#include <QWidget>

namespace brindle {

// The signed-in main window.
class MailHomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit MailHomeScreen(QWidget* parent = nullptr);
};

} // namespace brindle
