#include "ui/input_formatter.h"

#include <optional>

#include <QLineEdit>
#include <QTimer>
#include <QValidator>

namespace brindle {

namespace {

TextInputValue valueOf(const QLineEdit* input) {
    if (!input->hasSelectedText())
        return {input->text(), input->cursorPosition(), input->cursorPosition()};
    const int start = input->selectionStart();
    return {input->text(), start, start + input->selectionLength()};
}

// A validator sees each change before the line edit takes it, and may rewrite it;
// the line edit's own signals tell what the value was before.
class FormattingValidator : public QValidator {
public:
    FormattingValidator(QLineEdit* input, QList<std::shared_ptr<InputFormatter>> formatters)
        : QValidator(input)
        , m_formatters(std::move(formatters))
        , m_before(valueOf(input)) {
        connect(input, &QLineEdit::textChanged, this, [this, input] {
            m_before = valueOf(input);
            m_output.reset();
        });
        auto followSelection = [this, input] {
            if (input->text() == m_before.text)
                m_before = valueOf(input);
        };
        connect(input, &QLineEdit::cursorPositionChanged, this, followSelection);
        connect(input, &QLineEdit::selectionChanged, this, followSelection);
    }

    State validate(QString& text, int& position) const override {
        // The line edit asks again with what a formatter gave back; that is final.
        if (text == m_before.text || (m_output && text == *m_output))
            return Acceptable;
        TextInputValue value{text, position, position};
        for (const auto& formatter : m_formatters)
            value = formatter->format(m_before, value);
        m_output = value.text;
        text = value.text;
        position = std::clamp(value.selectionEnd, 0, static_cast<int>(value.text.size()));
        return Acceptable;
    }

private:
    QList<std::shared_ptr<InputFormatter>> m_formatters;
    TextInputValue m_before;
    mutable std::optional<QString> m_output;
};

} // namespace

void InputFormatter::afterEdit(const QObject* context, std::function<void()> callback) {
    QTimer::singleShot(0, context, std::move(callback));
}

TextInputValue LowerCaseFormatter::format(const TextInputValue&, const TextInputValue& after) {
    return {after.text.toLower(), after.selectionStart, after.selectionEnd};
}

TextInputValue UpperCaseFormatter::format(const TextInputValue&, const TextInputValue& after) {
    return {after.text.toUpper(), after.selectionStart, after.selectionEnd};
}

void setInputFormatters(QLineEdit* input, QList<std::shared_ptr<InputFormatter>> formatters) {
    // A second call replaces the formatters rather than stacking them.
    delete dynamic_cast<const FormattingValidator*>(input->validator());
    input->setValidator(new FormattingValidator(input, std::move(formatters)));
}

} // namespace brindle
