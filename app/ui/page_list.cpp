/*
 * Turns a current page and a page count, both first forced into range, into the row of entries a
 * pager shows.
 */
#include "ui/page_list.h"

#include <algorithm>
#include <set>

namespace brindle {

QList<PageListEntry> buildPageList(int current, int total) {
    total = std::max(total, 1);
    current = std::clamp(current, 1, total);
    QList<PageListEntry> entries;
    if (total <= 5) {
        for (int page = 1; page <= total; ++page)
            entries.append(PageListEntry{page});
        return entries;
    }
    std::set<int> shown{1, total, current};
    if (current > 1)
        shown.insert(current - 1);
    if (current < total)
        shown.insert(current + 1);
    int previous = 0;
    // Page 4 of 10 has the set {1, 3, 4, 5, 10}: 2 is filled in and 6 to 9 become a gap, giving 1
    // 2 3 4 5 … 10.
    for (const int page : shown) {
        if (previous > 0 && page - previous == 2)
            entries.append(PageListEntry{previous + 1});
        else if (previous > 0 && page - previous > 2)
            entries.append(PageListEntry::gap());
        entries.append(PageListEntry{page});
        previous = page;
    }
    return entries;
}

} // namespace brindle
