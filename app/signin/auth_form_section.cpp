/*
 * Lays out a form row from top to bottom: a line with label and trailing widget, the child, then
 * the helper text. Widgets passed in become children of the section.
 */
#include "signin/auth_form_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"

namespace brindle {

AuthFormSection::AuthFormSection(const QString& korean, QWidget* child, QWidget* trailing,
                                 const QString& helperKorean, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout();
    top->addWidget(makeAuthText(korean, QStringLiteral("auth-form-section-label"), 13,
                                QFont::DemiBold, QColor(0x33, 0x3D, 0x4F), this),
                   1);
    // Without a trailing widget the label has the whole line.
    if (trailing)
        top->addWidget(trailing);
    layout->addLayout(top);
    layout->addWidget(child);
    // No helper widget is created for an empty text, so no spacing of 6 is left under the child.
    if (!helperKorean.isEmpty()) {
        auto* helper = makeAuthText(helperKorean, QStringLiteral("auth-form-section-helper"), 12,
                                    QFont::Normal, authMutedText(), this);
        helper->setMaxLines(2);
        helper->setOverflow(TranslatedText::Overflow::ellipsis);
        layout->addWidget(helper);
    }
}

} // namespace brindle
