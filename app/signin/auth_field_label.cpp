/*
 * Wraps one styled text in a widget without margins. The text is created in the initializer list,
 * before the layout that places it, and stays reachable through label() for later changes.
 */
#include "signin/auth_field_label.h"

#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"

namespace brindle {

AuthFieldLabel::AuthFieldLabel(const QString& korean, QWidget* parent)
    : QWidget(parent)
    , m_label(makeAuthText(korean, QStringLiteral("auth-field-label-text"), 13, QFont::DemiBold,
                           QColor(0x33, 0x3D, 0x4F), this)) {
    setObjectName(QStringLiteral("auth-field-label"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

} // namespace brindle
