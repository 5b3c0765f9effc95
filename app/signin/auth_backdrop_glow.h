#pragma once

#include <QWidget>

namespace brindle {

// The soft light-blue light behind the upper corner of a narrow form pane.
class AuthBackdropGlow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 288;

    explicit AuthBackdropGlow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brindle
