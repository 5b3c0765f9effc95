/*
 * Checks which page numbers and gaps buildPageList gives for a current page and a total, by
 * writing each list out as one line of text. The table shows the rules together: the first and
 * last page, the current one and its neighbours are listed, and what lies between becomes a gap or
 * is filled in.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "ui/page_list.h"

using namespace brindle;

namespace {

// Writes a gap as "…" and a page as its number, joined by spaces. Which page is current does not
// show in the text.
QString shown(const QList<PageListEntry>& entries) {
    QStringList parts;
    for (const PageListEntry& entry : entries)
        parts.append(entry.isGap() ? QStringLiteral("…") : QString::number(entry.page));
    return parts.join(QLatin1Char(' '));
}

struct PageListCase {
    int current;
    int total;
    const char* entries;
};

} // namespace

TEST(PageList, EntriesForCurrentAndTotal) {
    // Out-of-range values are clamped: 12 of 10 reads as 10 and gives "1 … 9 10", and a total of 0
    // still gives page 1. A gap stands for two pages or more: 5 of 10 leaves out 2 and 3, while 4
    // of 10 would leave out just 2 and lists it.
    const PageListCase cases[] = {
        {1, 10, "1 2 … 10"},
        {4, 10, "1 2 3 4 5 … 10"},
        {5, 10, "1 … 4 5 6 … 10"},
        {10, 10, "1 … 9 10"},
        {3, 7, "1 2 3 4 … 7"},
        {3, 6, "1 2 3 4 5 6"},
        {7, 3, "1 2 3"},
        {0, 0, "1"},
        {1, 1, "1"},
        {2, 5, "1 2 3 4 5"},
        {0, 5, "1 2 3 4 5"},
        {9, 5, "1 2 3 4 5"},
        {6, 6, "1 … 5 6"},
        // A lone page between two shown ones is filled in rather than a gap.
        {4, 6, "1 2 3 4 5 6"},
        {0, 10, "1 2 … 10"},
        {-3, 10, "1 2 … 10"},
        {12, 10, "1 … 9 10"},
        {500, 999999, "1 … 499 500 501 … 999999"},
    };
    for (const PageListCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.current << " of " << test.total);
        // The table holds "…" as UTF-8 bytes, hence fromUtf8.
        EXPECT_EQ(shown(buildPageList(test.current, test.total)), QString::fromUtf8(test.entries));
    }
}
