/*
 * Builds a static notice from two wrapping translated texts, a bold title over a grey description;
 * both are set once at construction and carry fixed object names.
 */
#include "signin/mailbox_creation_notice.h"

#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "signin/auth_text_style.h"

namespace brindle {

MailboxCreationNotice::MailboxCreationNotice(const QString& titleKorean,
                                             const QString& descriptionKorean, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mailbox-creation-notice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Both texts are children of this widget, so Qt deletes them with it and no member has to hold
    // them.
    layout->addWidget(makeAuthText(titleKorean, QStringLiteral("mailbox-creation-notice-title"), 15,
                                   QFont::Bold, authTitleText(), this));
    layout->addWidget(makeAuthText(descriptionKorean,
                                   QStringLiteral("mailbox-creation-notice-description"), 13,
                                   QFont::Normal, authGreyText(), this));
}

} // namespace brindle
