#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>

namespace mail::imap {

// A set of message sequence numbers or UIDs as IMAP writes it ("1:5,7,71:*"). Ranges
// are kept as ranges, so a server's "1:4294967295" costs nothing to read or count.
class SequenceSet {
public:
    // Stands for "*", the highest number in the mailbox.
    static constexpr quint32 kLast = 0;

    SequenceSet() = default;
    static SequenceSet single(quint32 number);
    static SequenceSet range(quint32 first, quint32 last);
    // first:* — open at the top, so messages that arrive meanwhile are included.
    static SequenceSet from(quint32 first);
    static SequenceSet of(QList<quint32> numbers);
    static std::optional<SequenceSet> parse(const QByteArray& text);

    void add(quint32 first, quint32 last);
    bool isEmpty() const { return m_ranges.empty(); }
    // How many numbers the set holds, "*" counting as one.
    quint64 count() const;
    bool contains(quint32 number) const;
    // The numbers, when the set is closed and holds at most `limit` of them.
    std::optional<QList<quint32>> numbers(quint64 limit = 1'000'000) const;
    QByteArray toBytes() const;

    bool operator==(const SequenceSet& other) const = default;

private:
    std::vector<std::pair<quint32, quint32>> m_ranges;
};

} // namespace mail::imap
