#include "signin/auth_field_clear_button.h"

#include "ui/icon.h"

namespace brindle {

AuthFieldClearButton::AuthFieldClearButton(const QString& tooltip, std::function<void()> action,
                                           QWidget* parent)
    : QToolButton(parent) {
    setIcon(iconFor(Glyph::clear, QColor(0x9A, 0xA6, 0xB8)));
    setIconSize(QSize(18, 18));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

} // namespace brindle
