#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QWidget>

namespace brindle {

class MailboxState;
class MailListPagerArrow;
class MailListPagerPage;

// The numbered pager under the list: previous, the page list with gaps, next, centred;
// when the row is wider than the pager the whole row is scaled down to fit. Pages keep
// their buttons across changes, so the current page's look eases from one to the next.
class MailListPager : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;

    explicit MailListPager(QWidget* parent = nullptr);

    void follow(const MailboxState& mailbox);

    MailListPagerArrow* previousArrow() const { return m_previous; }
    MailListPagerArrow* nextArrow() const { return m_next; }
    // In row order; none for a gap.
    QList<MailListPagerPage*> shownPages() const;
    qreal scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void goToPage(int page);
    void place();

    MailListPagerArrow* m_previous;
    MailListPagerArrow* m_next;
    QHash<int, MailListPagerPage*> m_pages;
    // The row between the arrows: a page, or a gap as null.
    QList<MailListPagerPage*> m_row;
    QList<QRect> m_gaps;
    int m_page = 1;
    qreal m_scale = 1;
};

} // namespace brindle
