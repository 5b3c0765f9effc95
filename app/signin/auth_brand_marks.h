#pragma once

#include <QWidget>

namespace brindle {

// The product's mark at the top of every form pane: an icon and "Brindle" in
// extra-bold brand blue, read as "Brindle" as a whole.
class AuthBrandHeader : public QWidget {
    Q_OBJECT

public:
    explicit AuthBrandHeader(QWidget* parent = nullptr);
};

// The light-blue pill above a form's title: a glowing dot and "BRINDLE" spaced wide.
class AuthBrandBadge : public QWidget {
    Q_OBJECT

public:
    explicit AuthBrandBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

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
