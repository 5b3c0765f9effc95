#pragma once

#include <QWidget>

#include "ui/drop_shadow.h"

namespace brindle {

// The sheet of a slide-in drawer: white, square, with a shadow cast on the page along
// its trailing edge. It keeps room for that shadow beside its content.
class DrawerPanel : public QWidget {
    Q_OBJECT

public:
    explicit DrawerPanel(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // The room for the shadow on the trailing side.
    int shadowWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followDirection();

    QWidget* m_content = nullptr;
    DropShadow m_shadow;
};

} // namespace brindle
