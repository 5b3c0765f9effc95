/*
 * Shows an outcome text in a box whose colours follow its error flag. The constructor creates an
 * empty text and then goes through setMessage, so first and later messages take the same path.
 */
#include "signin/auth_message_box.h"

#include <QVBoxLayout>

#include "i18n/translated_text.h"
#include "ui/kit_style.h"

namespace brindle {

AuthMessageBox::AuthMessageBox(const QString& korean, bool isError, QWidget* parent)
    : QWidget(parent)
    , m_text(new TranslatedText(QString(), this)) {
    setObjectName(QStringLiteral("auth-message-box"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    m_text->setObjectName(QStringLiteral("auth-message-box-text"));
    m_text->setWordWrap(true);
    m_text->setFont(KitStyle::font(13, QFont::DemiBold));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 11, 14, 11);
    layout->addWidget(m_text);
    setMessage(korean, isError);
}

// Gives back the Korean source text, not the translation on screen.
QString AuthMessageBox::text() const {
    return m_text->koreanText();
}

void AuthMessageBox::setMessage(const QString& korean, bool isError) {
    m_isError = isError;
    m_text->setKoreanText(korean);
    const QString colour = isError ? QStringLiteral("#E24A4A") : QStringLiteral("#2D8153");
    const QString fill = isError ? QStringLiteral("#FFF5F5") : QStringLiteral("#F3FBF6");
    // The selectors match the object names set in the constructor. %2 is used twice, so border and
    // text share one colour.
    setStyleSheet(QStringLiteral("#auth-message-box { background: %1; border: 1px solid %2;"
                                 " border-radius: 12px; }"
                                 " #auth-message-box-text { color: %2; background: transparent; }")
                      .arg(fill, colour));
}

// Fixes only the initial state; a later setMessage still follows the flag it is given.
AuthErrorBox::AuthErrorBox(const QString& korean, QWidget* parent)
    : AuthMessageBox(korean, true, parent) {}

} // namespace brindle
