/*
 * Turns translated texts into links and text buttons. Mouse and key handlers of the base class
 * both end in activate(), which runs the stored action; the derived kinds only set style and size.
 * Their constructor bodies run after the base constructor, so what they set there replaces its
 * defaults.
 */
#include "signin/auth_links.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include "signin/auth_text_style.h"
#include "ui/app_theme.h"

namespace brindle {

AuthTappableText::AuthTappableText(const QString& korean, std::function<void()> action,
                                   QWidget* parent)
    : TranslatedText(korean, parent)
    , m_action(std::move(action)) {
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the text, but a click does not take the focus from a field being edited.
    setFocusPolicy(Qt::TabFocus);
    // Maximum keeps the widget from growing past its text, so empty space beside it does not react
    // to clicks.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void AuthTappableText::activate() {
    if (m_action)
        m_action();
}

// Only a left release inside the text counts, so dragging off before letting go cancels the click.
// Other releases go to the base class.
void AuthTappableText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        activate();
        return;
    }
    TranslatedText::mouseReleaseEvent(event);
}

void AuthTappableText::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        event->accept();
        activate();
        return;
    }
    TranslatedText::keyPressEvent(event);
}

AuthFooterLink::AuthFooterLink(const QString& korean, std::function<void()> action, bool emphasized,
                               QWidget* parent)
    : AuthTappableText(korean, std::move(action), parent) {
    styleAuthText(this, 12, emphasized ? QFont::DemiBold : QFont::Normal, authMutedText());
}

AuthTextLink::AuthTextLink(const QString& korean, std::function<void()> action, bool emphasized,
                           QWidget* parent)
    : AuthTappableText(korean, std::move(action), parent) {
    styleAuthText(this, 13, emphasized ? QFont::DemiBold : QFont::Normal,
                  emphasized ? AppTheme::accent() : authGreyText());
}

AuthCompactTextButton::AuthCompactTextButton(const QString& korean, std::function<void()> action,
                                             QWidget* parent)
    : AuthTappableText(korean, std::move(action), parent) {
    styleAuthText(this, 13, QFont::DemiBold, AppTheme::accent());
    setMinimumHeight(24);
    setAlignment(Qt::AlignCenter);
    // Replaces the size policy of the base class, so the button does not stretch in either
    // direction.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The row is returned without a parent, so the caller must add it to a layout. `link` keeps its
// present parent until then, while the lead text belongs to `parent` at once.
QLayout* makeAuthLinkRow(const QString& leadKorean, const QString& leadKey, QWidget* link,
                         QWidget* parent) {
    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    row->addStretch();
    auto* lead = makeAuthText(leadKorean, leadKey, 13, QFont::Normal, authGreyText(), parent);
    lead->setWordWrap(false);
    row->addWidget(lead);
    row->addWidget(link);
    row->addStretch();
    return row;
}

} // namespace brindle
