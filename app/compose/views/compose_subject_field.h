#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace brindle {

class TranslatedText;

// The subject row: its label column and the input, which must not be blank to send.
class ComposeSubjectField : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLabelWidth = 88;

    explicit ComposeSubjectField(QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    // Shows "제목을 입력해주세요." under the input when the subject is blank.
    bool validate();
    bool hasError() const;

private:
    void showError(bool shown);

    TranslatedText* m_label;
    QLineEdit* m_input;
    TranslatedText* m_error;
};

} // namespace brindle
