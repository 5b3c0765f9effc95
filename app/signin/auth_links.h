#pragma once

#include <functional>

#include "i18n/translated_text.h"

class QLayout;

namespace brindle {

// A short text that runs an action when clicked, or on Enter or Space while it has the
// focus. The links and text buttons of the sign-in pages are its kinds.
class AuthTappableText : public TranslatedText {
    Q_OBJECT

public:
    AuthTappableText(const QString& korean, std::function<void()> action, QWidget* parent);

    void activate();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_action;
};

// A small grey link of the legal footer; semi-bold when emphasized.
class AuthFooterLink : public AuthTappableText {
    Q_OBJECT

public:
    AuthFooterLink(const QString& korean, std::function<void()> action, bool emphasized = false,
                   QWidget* parent = nullptr);
};

// A small link of a form: semi-bold in the brand blue when emphasized, else grey.
class AuthTextLink : public AuthTappableText {
    Q_OBJECT

public:
    AuthTextLink(const QString& korean, std::function<void()> action, bool emphasized = false,
                 QWidget* parent = nullptr);
};

// A low text button in the brand blue, as small as its text and at least 24 high.
class AuthCompactTextButton : public AuthTappableText {
    Q_OBJECT

public:
    AuthCompactTextButton(const QString& korean, std::function<void()> action,
                          QWidget* parent = nullptr);
};

// A centred line of a form page: a grey lead text and, after it, `link`.
QLayout* makeAuthLinkRow(const QString& leadKorean, const QString& leadKey, QWidget* link,
                         QWidget* parent);

} // namespace brindle
