/*
 * Builds small composite widgets for the forms before sign-in, each laid out once in its
 * constructor. Their texts come from makeAuthText with a size, weight and colour, and are parented
 * to the widget that shows them. Widgets handed in by the caller go into the layouts, which makes
 * them children of the new widget and ties their lifetime to it.
 */
#include "signin/auth_form_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"
#include "ui/icon.h"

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

AuthFieldClearButton::AuthFieldClearButton(const QString& tooltip, std::function<void()> action,
                                           QWidget* parent)
    : QToolButton(parent) {
    setIcon(iconFor(Glyph::clear, QColor(0x9A, 0xA6, 0xB8)));
    setIconSize(QSize(18, 18));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // The button shows only an icon, so the same text also serves as the name that assistive tools
    // read.
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    // A click leaves the keyboard focus in the field being cleared, and Tab passes over the
    // button.
    setFocusPolicy(Qt::NoFocus);
    // The lambda owns the action from here on. An empty std::function would throw when called, so
    // a button without an action ignores the click.
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

AuthFieldGroup::AuthFieldGroup(const QString& korean, QWidget* child, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(makeAuthText(korean, QStringLiteral("auth-field-group-label"), 13,
                                   QFont::DemiBold, authGreyText(), this));
    layout->addWidget(child);
}

// The trailing widget and the helper text are optional; a null pointer or an empty string leaves
// out that piece with its spacing. The child is required.
AuthFormSection::AuthFormSection(const QString& korean, QWidget* child, QWidget* trailing,
                                 const QString& helperKorean, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout();
    // The stretch of 1 gives the label all spare width, which pushes a trailing widget to the
    // right end of the line.
    top->addWidget(makeAuthText(korean, QStringLiteral("auth-form-section-label"), 13,
                                QFont::DemiBold, QColor(0x33, 0x3D, 0x4F), this),
                   1);
    if (trailing)
        top->addWidget(trailing);
    // The line has no parent widget until this call, which hands it to the outer layout and makes
    // a trailing widget a child of the section.
    layout->addLayout(top);
    layout->addWidget(child);
    if (!helperKorean.isEmpty()) {
        auto* helper = makeAuthText(helperKorean, QStringLiteral("auth-form-section-helper"), 12,
                                    QFont::Normal, authMutedText(), this);
        helper->setMaxLines(2);
        helper->setOverflow(TranslatedText::Overflow::ellipsis);
        layout->addWidget(helper);
    }
}

MailboxCreationNotice::MailboxCreationNotice(const QString& titleKorean,
                                             const QString& descriptionKorean, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mailbox-creation-notice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(makeAuthText(titleKorean, QStringLiteral("mailbox-creation-notice-title"), 15,
                                   QFont::Bold, authTitleText(), this));
    layout->addWidget(makeAuthText(descriptionKorean,
                                   QStringLiteral("mailbox-creation-notice-description"), 13,
                                   QFont::Normal, authGreyText(), this));
}

} // namespace brindle
