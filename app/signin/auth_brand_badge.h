#pragma once

#include <QWidget>

namespace brindle {

// The light-blue pill above a form's title: a glowing dot and "BRINDLE" spaced wide.
class AuthBrandBadge : public QWidget {
    Q_OBJECT

public:
    explicit AuthBrandBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brindle
