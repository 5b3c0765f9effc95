#pragma once

#include <QAbstractButton>

namespace brindle {

// One option of a dropdown menu: its label on one line, the selected one in the accent
// colour on a pale blue ground.
class DropdownMenuItem : public QAbstractButton {
    Q_OBJECT

public:
    DropdownMenuItem(const QString& label, bool selected, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_selected;
};

} // namespace brindle
