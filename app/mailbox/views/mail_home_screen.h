#pragma once

#include <QWidget>

// The signed-in main window.
class MailHomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit MailHomeScreen(QWidget* parent = nullptr);
};
