/*
 * Wraps layout items into lines and measures the height they need. heightForWidth() and
 * setGeometry() run the same pass in arrange(), the first as a dry run and the second moving the
 * items, so the measured height matches the real arrangement. The layout owns its items: takeAt()
 * hands one over to the caller, and the destructor deletes those that remain. Empty items, such as
 * hidden widgets, take neither room nor spacing.
 */
#include "ui/flow_layout.h"

#include <QWidget>

namespace brindle {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::insertWidget(int index, QWidget* widget) {
    // Takes the widget out of any layout that already manages it and gives it this layout's parent
    // widget; creating a QWidgetItem does neither.
    addChildWidget(widget);
    // An index out of range is clamped: -1 inserts at the front, and one past the end appends.
    m_items.insert(std::clamp<qsizetype>(index, 0, m_items.size()), new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    // The null result for a bad index is what ends the destructor's loop once the list is empty.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int FlowLayout::heightForWidth(int width) const {
    // The rectangle's zero height does no harm, because arrange() reads only its top, its sides
    // and its width.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items) {
        // Every item can have a line to itself, so the minimum is the largest item's size, not a
        // sum.
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    // One line of everything: the width at which nothing wraps.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_horizontalSpacing : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool mirrored = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    struct Placed {
        QLayoutItem* item;
        QSize size;
        int x;
    };
    QList<Placed> line;
    int y = area.top();
    int lineHeight = 0;
    // Items are positioned only once their line is complete, because centring them needs the
    // height of the tallest one.
    auto finishLine = [&] {
        if (line.isEmpty())
            return;
        if (apply) {
            for (const Placed& placed : std::as_const(line)) {
                // QRect::right() is the last pixel inside, hence the 1. In an area from 0 to 99,
                // an item 30 wide at x 0 is mirrored to 0 + 99 - 0 - 30 + 1 = 70 and ends on pixel
                // 99.
                const int x = mirrored
                                  ? area.left() + area.right() - placed.x - placed.size.width() + 1
                                  : placed.x;
                const int top = y + (lineHeight - placed.size.height()) / 2;
                placed.item->setGeometry(QRect(QPoint(x, top), placed.size));
            }
        }
        y += lineHeight + m_verticalSpacing;
        line.clear();
        lineHeight = 0;
    };
    int x = area.left();
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size =
            item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
        // An item wider than the area is narrowed to it, and only then asked for its height, so
        // wrapped text gets the height of its final width.
        size.setWidth(std::min(size.width(), std::max(area.width(), 0)));
        if (item->hasHeightForWidth())
            size.setHeight(item->heightForWidth(size.width()));
        // The first item of a line never wraps, which avoids empty lines. In an area 100 wide with
        // spacing 6, two items of 47 fit exactly: the second starts at 53 and ends at 100.
        if (!line.isEmpty() && x + size.width() > area.right() + 1) {
            finishLine();
            x = area.left();
        }
        line.append({item, size, x});
        x += size.width() + m_horizontalSpacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    // finishLine() adds spacing after each line, the last included, so one is taken off again: two
    // lines of 20 with spacing 6 move y by 52 and use 46. Without any items the result must be 0,
    // not -6.
    const bool any = !line.isEmpty() || y > area.top();
    finishLine();
    const int used = any ? y - m_verticalSpacing - area.top() : 0;
    const QMargins margins = contentsMargins();
    return used + margins.top() + margins.bottom();
}

} // namespace brindle
