#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace brindle {

// A row of segments of which exactly one is chosen, the chosen one raised on a white
// pill that slides between them. Labels are Korean source texts shown in the display
// language.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedControl(QStringList labels, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    int count() const { return static_cast<int>(m_labels.size()); }
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user chose a segment other than the selected one.
    void segmentChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void choose(int index);
    QString shownLabel(int index) const;

    QStringList m_labels;
    QVariantAnimation* m_slide;
    int m_selected = 0;
    qreal m_indicator = 0;
};

} // namespace brindle
