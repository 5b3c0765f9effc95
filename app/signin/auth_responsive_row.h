#pragma once

#include <QWidget>

class QBoxLayout;

namespace brindle {

// Views side by side from `breakpoint` wide, else one below the other: the form rows
// of the sign-up page that share a line only when there is room.
class AuthResponsiveRow : public QWidget {
    Q_OBJECT

public:
    AuthResponsiveRow(int breakpoint, int rowGap, int columnGap, QWidget* parent = nullptr);

    // Side by side, a `width` above 0 fixes the view's width, 0 lets it take the rest
    // and below 0 keeps its own.
    void addView(QWidget* view, int width = 0);
    bool isSideBySide() const { return m_sideBySide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    int m_breakpoint;
    int m_rowGap;
    int m_columnGap;
    bool m_sideBySide = false;
    QBoxLayout* m_layout;
    QList<QPair<QWidget*, int>> m_views;
};

// `view` in a holder that keeps `gap` above it, so the gap goes when the holder is hidden.
QWidget* withGapAbove(QWidget* view, int gap);

} // namespace brindle
