#pragma once

#include <functional>

#include <QToolButton>

namespace brindle {

// The small clear button at the end of a field; its tooltip is shown as written.
class AuthFieldClearButton : public QToolButton {
    Q_OBJECT

public:
    AuthFieldClearButton(const QString& tooltip, std::function<void()> action,
                         QWidget* parent = nullptr);
};

} // namespace brindle
