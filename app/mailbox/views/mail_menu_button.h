#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QVariant>

#include "ui/toolbar_popover_button.h"

namespace brindle {

class MailActionButton;

// A toolbar button with a chevron that opens a short menu of choices under itself.
class MailMenuButton : public ToolbarPopoverButton {
    Q_OBJECT

public:
    struct Choice {
        QVariant value;
        // A Korean source text.
        QString label;
    };

    // `tooltip` is shown as written.
    MailMenuButton(const QString& tooltip, QList<Choice> choices, QWidget* parent = nullptr);

    MailActionButton* button() const { return m_button; }
    // The trigger's Korean label and the choice marked in the menu.
    void setShown(const QString& label, const QVariant& current);
    void setOnChosen(std::function<void(const QVariant&)> action) {
        m_onChosen = std::move(action);
    }

private:
    QWidget* buildMenu(const std::function<void(bool)>& close);

    MailActionButton* m_button;
    QList<Choice> m_choices;
    QVariant m_current;
    std::function<void(const QVariant&)> m_onChosen;
};

} // namespace brindle
