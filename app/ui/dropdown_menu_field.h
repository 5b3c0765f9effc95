#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "i18n/input_decoration.h"

class QVariantAnimation;

namespace brindle {

class OverlayRoute;
class PopoverCard;

struct DropdownMenuOption {
    QVariant value;
    // Shown as it is: the field does not translate its labels.
    QString label;
};

// The app's select field: it shows the chosen option's label and opens its own menu,
// as wide as the field, 4 px below it. Without a change action it is disabled.
class DropdownMenuField : public QWidget {
    Q_OBJECT

public:
    using ChangeAction = std::function<void(const QVariant& value)>;

    static constexpr int kFieldHeight = 40;
    static constexpr int kUnboundedMenuWidth = 180;
    static constexpr int kMaxMenuHeight = 320;

    explicit DropdownMenuField(QWidget* parent = nullptr);
    ~DropdownMenuField() override;

    void setOptions(QList<DropdownMenuOption> options);
    const QList<DropdownMenuOption>& options() const { return m_options; }
    void setValue(const QVariant& value);
    QVariant value() const { return m_value; }
    void setOnChanged(ChangeAction action);
    void setDecoration(const InputDecoration& decoration);
    // A fixed width; without one the field asks for the menu's unbounded width and
    // takes what its layout gives it.
    void setFieldWidth(std::optional<int> width);
    // The automation key; the open menu is keyed with "-menu" after it.
    void setAutomationKey(const QString& key);

    // The label of the option with the value, else of the first option.
    QString shownLabel() const;
    bool isMenuOpen() const;
    PopoverCard* menu() const { return m_menu; }
    void toggleMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openMenu();
    void closeMenu();
    void choose(const QVariant& value);
    void placeMenu(OverlayRoute& route);
    void followEnabled();
    int labelSpace() const;
    int textLineHeight() const;

    QList<DropdownMenuOption> m_options;
    QVariant m_value;
    ChangeAction m_onChanged;
    InputDecoration m_decoration;
    std::optional<int> m_width;
    QPointer<OverlayRoute> m_route;
    QPointer<PopoverCard> m_menu;
    QVariantAnimation* m_arrow;
    qreal m_arrowTurn = 0;
};

} // namespace brindle
