#pragma once

#include <QWidget>

class QLabel;

namespace brindle {

// The signed-in main window; for now the account's address and its folder count.
class MailHomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit MailHomeScreen(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    QLabel* m_address;
    QLabel* m_folders;
    bool m_followed = false;
};

} // namespace brindle
