#pragma once

#include <QList>

namespace brindle {

// One entry of a numbered pager: a page number, or a gap shown as "…".
struct PageListEntry {
    // 0 for a gap.
    int page = 0;

    static PageListEntry gap() { return {}; }
    bool isGap() const { return page == 0; }
    bool operator==(const PageListEntry&) const = default;
};

// The entries a pager shows for `current` of `total` pages: every page up to five,
// beyond that the first, the last and the current page with its neighbours, a lone
// missing page filled in and longer runs shown as one gap.
QList<PageListEntry> buildPageList(int current, int total);

} // namespace brindle
