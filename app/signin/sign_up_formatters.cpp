/*
 * Makes the input formatters for the sign-up fields and hands them out as shared InputFormatter
 * pointers; the digit filter itself stays private here.
 */
#include "signin/sign_up_formatters.h"

#include "ui/input_formatter.h"

namespace brindle {

namespace {

class DigitsFormatter : public InputFormatter {
public:
    explicit DigitsFormatter(int limit)
        : m_limit(limit) {}

    TextInputValue format(const TextInputValue&, const TextInputValue& after) override {
        // The cursor keeps its place among the digits before it.
        QString digits;
        int cursor = 0;
        for (int index = 0; index < after.text.size(); ++index) {
            const QChar character = after.text.at(index);
            if (character < u'0' || character > u'9' || digits.size() >= m_limit)
                continue;
            digits.append(character);
            // With limit 6, "12a3" and the cursor at 3, after the a, this gives "123" and cursor
            // 2: the a is skipped and the 3 lies behind the cursor.
            if (index < after.selectionEnd)
                cursor = static_cast<int>(digits.size());
        }
        return {digits, cursor, cursor};
    }

private:
    int m_limit;
};

} // namespace

std::shared_ptr<InputFormatter> lowerCaseFormatter() {
    return std::make_shared<LowerCaseFormatter>();
}

std::shared_ptr<InputFormatter> digitsFormatter(int limit) {
    return std::make_shared<DigitsFormatter>(limit);
}

} // namespace brindle
