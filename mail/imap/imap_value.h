#pragma once

#include <optional>
#include <vector>

#include <QByteArray>

namespace mail::imap {

// One token of a server response: NIL, an atom (numbers included), a quoted or literal
// string, or a parenthesised list.
class ImapValue {
public:
    ImapValue() = default;
    static ImapValue atom(QByteArray text);
    static ImapValue string(QByteArray bytes);
    static ImapValue list(std::vector<ImapValue> items);

    bool isNil() const { return m_type == Type::Nil; }
    bool isList() const { return m_type == Type::List; }

    // The atom's or string's bytes; empty for NIL and lists.
    const QByteArray& bytes() const { return m_bytes; }
    std::optional<quint64> number() const;

    const std::vector<ImapValue>& items() const { return m_items; }
    qsizetype size() const { return qsizetype(m_items.size()); }
    // An item of a list, or NIL when there is none: lenient reading of short lists.
    const ImapValue& at(qsizetype index) const;

private:
    enum class Type : quint8 { Nil, Atom, String, List };

    Type m_type = Type::Nil;
    QByteArray m_bytes;
    std::vector<ImapValue> m_items;
};

} // namespace mail::imap
