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

} // namespace brindle
