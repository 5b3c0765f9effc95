#pragma once

#include <QAbstractButton>

class QPropertyAnimation;

namespace brindle {

class HoverAnimation;
class TranslatedText;

// A selectable option: a round marker, then a bold title over a short description.
// The chosen tile has an accent border, a pale accent ground and a filled marker;
// border, ground and marker ease over 150 ms when the choice changes. Title and
// description are Korean source texts.
class HoverOptionTile : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(qreal selection READ selection WRITE setSelection)

public:
    static constexpr int kAnimationMs = 150;

    HoverOptionTile(const QString& title, const QString& description, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    qreal selection() const { return m_selection; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setSelection(qreal selection);
    void followDirection();

    TranslatedText* m_title;
    TranslatedText* m_description;
    QPropertyAnimation* m_animation;
    HoverAnimation* m_hover;
    bool m_selected = false;
    qreal m_selection = 0;
};

} // namespace brindle
