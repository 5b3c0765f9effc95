#pragma once

#include <QScrollArea>

class QHBoxLayout;

namespace brindle {

// A row of controls that scrolls sideways when it is wider than the room it gets,
// rather than squeezing its labels. It shows no scroll bar and paints no ground.
class MailSidewaysRow : public QScrollArea {
    Q_OBJECT

public:
    explicit MailSidewaysRow(QWidget* parent = nullptr);

    QWidget* row() const { return m_row; }
    QHBoxLayout* rowLayout() const { return m_layout; }

private:
    QWidget* m_row;
    QHBoxLayout* m_layout;
};

} // namespace brindle
