/*
 * Drives a FlowLayout through a strip of fixed boxes plus one shrinkable item and checks the
 * height it asks for against the geometry it then gives. The boxes share one parent, and the
 * expected rectangles follow from the two gaps passed to the constructor, 6 between items and 5
 * between lines. The height is asked for first, the strip is resized to it, and activate() then
 * forces the layout pass before geometry is read.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "ui/flow_layout.h"

using namespace brindle;

namespace {

// Asks for a size but may be made smaller, as a text input does.
class Shrinkable : public QWidget {
public:
    Shrinkable(QWidget* parent, QSize hint)
        : QWidget(parent)
        , m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

QWidget* box(QWidget* parent, int width, int height) {
    auto* widget = new QWidget(parent);
    widget->setFixedSize(width, height);
    return widget;
}

} // namespace

TEST(FlowLayout, WrapsAtItsWidthAndCentresEachLine) {
    QWidget strip;
    auto* flow = new FlowLayout(&strip, 6, 5);
    QWidget* a = box(&strip, 100, 30);
    QWidget* b = box(&strip, 100, 20);
    QWidget* hidden = box(&strip, 50, 30);
    QWidget* c = box(&strip, 100, 30);
    QWidget* wide = new Shrinkable(&strip, QSize(400, 24));
    for (QWidget* widget : {a, b, hidden, c})
        flow->addWidget(widget);
    // Added last, so that count() - 1 below is its index and the inserted box lands between c and
    // it.
    flow->addWidget(wide);
    // A hidden item takes neither width nor a gap: c starts the second line at x 0 and the
    // inserted box follows it at 106.
    hidden->hide();
    // Chips go before the input: inserted ahead of the last item.
    QWidget* inserted = box(&strip, 40, 30);
    flow->insertWidget(flow->count() - 1, inserted);

    // At 250 the first line holds a and b (100 + 6 + 100 = 206), as c would bring it to 312. The
    // second holds c and the inserted box (146), and the wide item stands alone at its hinted
    // height of 24, 94 in all.
    EXPECT_EQ(flow->heightForWidth(250), 30 + 5 + 30 + 5 + 24);
    strip.resize(250, flow->heightForWidth(250));
    strip.show();
    flow->activate();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 100, 30));
    // b is 20 high in a line of 30, so half of the spare 10 goes above it.
    EXPECT_EQ(b->geometry(), QRect(106, 5, 100, 20));
    EXPECT_EQ(c->geometry(), QRect(0, 35, 100, 30));
    EXPECT_EQ(inserted->geometry(), QRect(106, 35, 40, 30));
    // An item wider than the line takes the line's width.
    EXPECT_EQ(wide->geometry(), QRect(0, 70, 250, 24));

    strip.setLayoutDirection(Qt::RightToLeft);
    flow->activate();
    // Mirrored inside the width of 250: a starts at 250 - 100 = 150, and the inserted box at 250 -
    // 106 - 40 = 104.
    EXPECT_EQ(a->geometry(), QRect(150, 0, 100, 30));
    EXPECT_EQ(inserted->geometry(), QRect(104, 35, 40, 30));
}

TEST(FlowLayout, EmptyTakesNoHeight) {
    QWidget strip;
    auto* flow = new FlowLayout(&strip);
    // No items means no line, so neither a line height nor a gap between lines is counted.
    EXPECT_EQ(flow->heightForWidth(300), 0);
    flow->addWidget(new QLabel(QStringLiteral("하나")));
    EXPECT_GT(flow->heightForWidth(300), 0);
}
