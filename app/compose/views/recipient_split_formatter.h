#pragma once

#include <functional>

#include <QPointer>
#include <QStringList>

#include "ui/input_formatter.h"

namespace brindle {

// Takes a recipient input's text apart as soon as it holds a comma, semicolon, tab or
// line break: the input empties and the pieces go to the callback once the edit is done.
// A space alone does not split.
class RecipientSplitFormatter : public InputFormatter {
public:
    // The callback runs only while `context` exists.
    RecipientSplitFormatter(const QObject* context, std::function<void(QStringList)> onSplit);

    TextInputValue format(const TextInputValue& before, const TextInputValue& after) override;

private:
    QPointer<const QObject> m_context;
    std::function<void(QStringList)> m_onSplit;
};

} // namespace brindle
