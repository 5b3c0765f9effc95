/*
 * Stacks a label over a child widget handed in by the caller. Adding the child to the installed
 * layout makes the group its parent, so it is deleted with the group.
 */
#include "signin/auth_field_group.h"

#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"

namespace brindle {

AuthFieldGroup::AuthFieldGroup(const QString& korean, QWidget* child, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(makeAuthText(korean, QStringLiteral("auth-field-group-label"), 13,
                                   QFont::DemiBold, authGreyText(), this));
    layout->addWidget(child);
}

} // namespace brindle
