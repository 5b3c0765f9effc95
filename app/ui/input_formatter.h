#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>

class QLineEdit;
class QObject;

namespace brindle {

// What a formatter sees of a text input: its text and its selection (start and end
// equal for a bare cursor). An input method's text being composed is not part of it.
struct TextInputValue {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    bool operator==(const TextInputValue&) const = default;
};

// Rewrites the edits of a text input: handed the value before and after an edit, it
// returns the value the input takes.
class InputFormatter {
public:
    virtual ~InputFormatter() = default;
    virtual TextInputValue format(const TextInputValue& before, const TextInputValue& after) = 0;

    // For a formatter whose edit leads to more work (chips, say): runs `callback` once
    // the edit has finished, and only while `context` still exists.
    static void afterEdit(const QObject* context, std::function<void()> callback);
};

// Lower-cases the text; selection as it came.
class LowerCaseFormatter : public InputFormatter {
public:
    TextInputValue format(const TextInputValue& before, const TextInputValue& after) override;
};

// Upper-cases the text; selection as it came.
class UpperCaseFormatter : public InputFormatter {
public:
    TextInputValue format(const TextInputValue& before, const TextInputValue& after) override;
};

// Every change of the input's text, typed, pasted or set, passes through the formatters
// in order before the input shows or reports it. Takes the input's validator slot.
void setInputFormatters(QLineEdit* input, QList<std::shared_ptr<InputFormatter>> formatters);

} // namespace brindle
