/*
 * Reads, builds and writes IMAP number sets as a list of first and last pairs. Both parse and the
 * factories for one range go through add, which puts each pair in order but neither sorts nor
 * merges the list; of does both for loose numbers. Since equality compares the stored pairs,
 * 1:2,3:4 and 1:4 are different sets.
 */
#include "mail/imap/sequence_set.h"

#include <algorithm>

namespace mail::imap {

namespace {

QByteArray numberText(quint32 number) {
    return number == SequenceSet::kLast ? QByteArray("*") : QByteArray::number(number);
}

// Refuses 0, which is not a valid number in IMAP and would otherwise be taken for kLast, that is
// "*".
std::optional<quint32> readNumber(const QByteArray& text) {
    if (text == "*")
        return SequenceSet::kLast;
    bool ok = false;
    const quint32 value = text.toUInt(&ok);
    if (!ok || value == 0)
        return std::nullopt;
    return value;
}

} // namespace

SequenceSet SequenceSet::single(quint32 number) {
    return range(number, number);
}

SequenceSet SequenceSet::range(quint32 first, quint32 last) {
    SequenceSet set;
    set.add(first, last);
    return set;
}

SequenceSet SequenceSet::from(quint32 first) {
    return range(first, kLast);
}

SequenceSet SequenceSet::of(QList<quint32> numbers) {
    std::sort(numbers.begin(), numbers.end());
    SequenceSet set;
    for (quint32 number : numbers) {
        // 0 would read as "*" in the set.
        if (number == 0)
            continue;
        // Extends the last range when the number repeats or follows it: 3, 1, 2, 7 sorts to 1, 2,
        // 3, 7 and gives 1:3,7.
        if (!set.m_ranges.empty() && set.m_ranges.back().second + 1 >= number)
            set.m_ranges.back().second = std::max(set.m_ranges.back().second, number);
        else
            set.m_ranges.emplace_back(number, number);
    }
    return set;
}

std::optional<SequenceSet> SequenceSet::parse(const QByteArray& text) {
    SequenceSet set;
    // One bad item rejects the whole text; empty text splits into one empty item and is rejected
    // too.
    for (const QByteArray& item : text.split(',')) {
        const qsizetype colon = item.indexOf(':');
        const auto first = readNumber(colon < 0 ? item : item.left(colon));
        const auto last = colon < 0 ? first : readNumber(item.mid(colon + 1));
        if (!first || !last)
            return std::nullopt;
        set.add(*first, *last);
    }
    return set;
}

void SequenceSet::add(quint32 first, quint32 last) {
    // "*" sorts last; a range may be written either way round.
    if (first == kLast || (last != kLast && last < first))
        std::swap(first, last);
    m_ranges.emplace_back(first, last);
}

quint64 SequenceSet::count() const {
    quint64 total = 0;
    for (const auto& [first, last] : m_ranges)
        total += (first == kLast || last == kLast) ? 1 : quint64(last - first) + 1;
    return total;
}

bool SequenceSet::contains(quint32 number) const {
    for (const auto& [first, last] : m_ranges) {
        if (number >= first && (last == kLast || number <= last))
            return true;
    }
    return false;
}

std::optional<QList<quint32>> SequenceSet::numbers(quint64 limit) const {
    // Checked before expanding, so a huge range is refused without building its list.
    if (count() > limit)
        return std::nullopt;
    QList<quint32> result;
    for (const auto& [first, last] : m_ranges) {
        // An open range passes the count as 1, but its numbers are not known here.
        if (first == kLast || last == kLast)
            return std::nullopt;
        // A 64-bit counter, because a 32-bit one would wrap and never end when last is 4294967295.
        for (quint64 n = first; n <= last; ++n)
            result.append(quint32(n));
    }
    return result;
}

QByteArray SequenceSet::toBytes() const {
    QByteArray text;
    for (const auto& [first, last] : m_ranges) {
        if (!text.isEmpty())
            text += ',';
        text += numberText(first);
        // Equal ends are written as one number, so 7:7 becomes "7".
        if (last != first)
            text += ':' + numberText(last);
    }
    return text;
}

} // namespace mail::imap
