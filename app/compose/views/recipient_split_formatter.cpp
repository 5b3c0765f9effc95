#include "compose/views/recipient_split_formatter.h"

#include "base/email_address.h"

namespace brindle {

RecipientSplitFormatter::RecipientSplitFormatter(const QObject* context,
                                                 std::function<void(QStringList)> onSplit)
    : m_context(context)
    , m_onSplit(std::move(onSplit)) {}

TextInputValue RecipientSplitFormatter::format(const TextInputValue&, const TextInputValue& after) {
    static const QString kSplitters = QStringLiteral("\n\r\t,;");
    if (std::none_of(after.text.begin(), after.text.end(),
                     [](QChar c) { return kSplitters.contains(c); }))
        return after;
    const QStringList pieces = splitRecipientAddresses(after.text);
    if (pieces.isEmpty() || !m_context)
        return after;
    // The chips change after the edit, never inside it.
    InputFormatter::afterEdit(m_context, [onSplit = m_onSplit, pieces] { onSplit(pieces); });
    return {};
}

} // namespace brindle
