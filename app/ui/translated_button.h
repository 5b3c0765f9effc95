#pragma once

#include <QPushButton>
#include <QString>

namespace brindle {

// A push button whose label is a Korean source text shown in the display language,
// retranslated in place when the language changes.
class TranslatedButton : public QPushButton {
public:
    explicit TranslatedButton(const QString& korean, QWidget* parent = nullptr);

    QString koreanText() const { return m_korean; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_korean;
};

} // namespace brindle
