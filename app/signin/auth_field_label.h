#pragma once

#include <QWidget>

namespace brindle {

class TranslatedText;

// The label above a field: small, semi-bold, dark grey.
class AuthFieldLabel : public QWidget {
    Q_OBJECT

public:
    explicit AuthFieldLabel(const QString& korean, QWidget* parent = nullptr);

    TranslatedText* label() const { return m_label; }

private:
    TranslatedText* m_label;
};

} // namespace brindle
