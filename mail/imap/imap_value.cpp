/*
 * Builds the value types through factories and reads them leniently, giving an empty or NIL result
 * where a value does not fit.
 */
#include "mail/imap/imap_value.h"

namespace mail::imap {

ImapValue ImapValue::atom(QByteArray text) {
    ImapValue value;
    value.m_type = Type::Atom;
    value.m_bytes = std::move(text);
    return value;
}

ImapValue ImapValue::string(QByteArray bytes) {
    ImapValue value;
    value.m_type = Type::String;
    value.m_bytes = std::move(bytes);
    return value;
}

ImapValue ImapValue::list(std::vector<ImapValue> items) {
    ImapValue value;
    value.m_type = Type::List;
    value.m_items = std::move(items);
    return value;
}

std::optional<quint64> ImapValue::number() const {
    if (m_type != Type::Atom && m_type != Type::String)
        return std::nullopt;
    bool ok = false;
    const quint64 result = m_bytes.toULongLong(&ok);
    // Qt's conversion also accepts a leading sign or space, so the first byte must be a digit:
    // "+5" gives none, as does an overflowing number.
    if (!ok || m_bytes.isEmpty() || m_bytes.front() < '0' || m_bytes.front() > '9')
        return std::nullopt;
    return result;
}

const ImapValue& ImapValue::at(qsizetype index) const {
    // Shared and static, so the returned reference stays valid. Non-lists have size 0 and also
    // land here, which lets at() calls be chained.
    static const ImapValue nil;
    if (index < 0 || index >= size())
        return nil;
    return m_items[size_t(index)];
}

} // namespace mail::imap
