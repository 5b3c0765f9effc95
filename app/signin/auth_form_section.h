#pragma once

#include <QWidget>

namespace brindle {

// A form row: the label with an optional trailing view beside it, the child below and,
// when given, a grey helper text of at most two lines under the child.
class AuthFormSection : public QWidget {
    Q_OBJECT

public:
    AuthFormSection(const QString& korean, QWidget* child, QWidget* trailing = nullptr,
                    const QString& helperKorean = {}, QWidget* parent = nullptr);
};

} // namespace brindle
