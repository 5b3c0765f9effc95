/*
 * Makes a toolbar button whose popover lists a fixed set of choices. The builder given to the base
 * class makes the menu from the stored choices and marks the one equal to the current value. A
 * click closes the card, then hands the value to the chosen callback; the mark itself moves only
 * through setShown().
 */
#include "mailbox/views/mail_menu_button.h"

#include <QPointer>
#include <QVBoxLayout>

#include "i18n/translate.h"
#include "mailbox/views/mail_action_button.h"
#include "ui/dropdown_menu_item.h"
#include "ui/kit_style.h"
#include "ui/popover_card.h"

namespace brindle {

MailMenuButton::MailMenuButton(const QString& tooltip, QList<Choice> choices, QWidget* parent)
    : ToolbarPopoverButton(new MailActionButton({}, true), parent)
    , m_button(static_cast<MailActionButton*>(trigger()))
    , m_choices(std::move(choices)) {
    setLabel(tooltip);
    setMaxCardWidth(180);
    setContentBuilder([this](std::function<void(bool)> close) { return buildMenu(close); });
}

void MailMenuButton::setShown(const QString& label, const QVariant& current) {
    if (label != m_button->label()) {
        m_button->setLabel(label);
        // The trigger sits in this wrapper's layout, which does not pass a new size on.
        updateGeometry();
    }
    // Read only while a menu is built, so a menu already open keeps its mark.
    m_current = current;
}

QWidget* MailMenuButton::buildMenu(const std::function<void(bool)>& close) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Choice& choice : std::as_const(m_choices)) {
        auto* item =
            new DropdownMenuItem(translate(this, choice.label), choice.value == m_current, column);
        // With the name "mail-page-size-menu" and the value 50 this gives
        // "mail-page-size-menu-item-50".
        item->setObjectName(objectName() + QStringLiteral("-item-") + choice.value.toString());
        // `close` and the value are copied, as the references end with this call.
        connect(item, &QAbstractButton::clicked, this,
                [self = QPointer(this), close, value = choice.value] {
                    // The choice may rebuild the list: the card closes first.
                    close(false);
                    // Tested after closing, in case that destroyed this button.
                    if (self && self->m_onChosen)
                        self->m_onChosen(value);
                });
        layout->addWidget(item);
    }
    auto* card = new PopoverCard(column, 5, 3, KitStyle::outline());
    card->setElevation(10);
    card->setObjectName(objectName() + QStringLiteral("-menu"));
    return card;
}

} // namespace brindle
