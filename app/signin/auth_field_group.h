#pragma once

#include <QWidget>

namespace brindle {

// A grey label above its child, both as wide as the group.
class AuthFieldGroup : public QWidget {
    Q_OBJECT

public:
    AuthFieldGroup(const QString& korean, QWidget* child, QWidget* parent = nullptr);
};

} // namespace brindle
