#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace brindle {

class PageNumberButton;

// A numbered pager: "이전", the page list with gaps, "다음", 6 px apart. The row scrolls
// sideways when it does not fit and keeps to the right when it has 600 px or more,
// else to the left. Buttons stay with their page numbers, so a change of page eases
// the old current page's look out and the new one's in.
class PageNavigator : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRightAlignedFrom = 600;

    explicit PageNavigator(QWidget* parent = nullptr);

    void setPages(int current, int total);
    int currentPage() const { return m_current; }
    int totalPages() const { return m_total; }

    // For tests and automation: the buttons in row order, "이전" and "다음" included.
    QList<PageNumberButton*> buttons() const;

Q_SIGNALS:
    void pageChosen(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void align();

    QScrollArea* m_scroll;
    QWidget* m_row;
    QHBoxLayout* m_layout;
    PageNumberButton* m_previous;
    PageNumberButton* m_next;
    QHash<int, PageNumberButton*> m_pageButtons;
    QList<QLabel*> m_gaps;
    int m_current = 1;
    int m_total = 1;
};

} // namespace brindle
