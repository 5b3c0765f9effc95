#pragma once

#include <memory>

#include <QWidget>

#include "signin/auth_legal_footer.h"

class QLineEdit;

namespace brindle {

class AppTimer;
class AuthApi;
class AuthBusyButton;
class AuthMessageBox;
class TranslatedText;

// Mails every login ID linked to a recovery address to that address. After a success
// the button waits 5 s before it sends again; after a refusal, as long as the service
// asks.
class FindIdScreen : public QWidget {
    Q_OBJECT

public:
    explicit FindIdScreen(QWidget* parent = nullptr, AuthLegalFooter::UrlOpener opener = {});
    ~FindIdScreen() override;

    void submit();
    void startResendCountdown(int seconds);
    // This page gives way to the password-reset page, which starts empty.
    void openPasswordReset();

    int resendSecondsLeft() const { return m_resendSecondsLeft; }
    bool isSubmitting() const { return m_isSubmitting; }

private:
    QWidget* buildForm();
    void tick();
    void rebuild();

    std::unique_ptr<AuthApi> m_api;
    AppTimer* m_countdown;
    QLineEdit* m_email = nullptr;
    TranslatedText* m_emailError = nullptr;
    AuthMessageBox* m_success = nullptr;
    AuthMessageBox* m_error = nullptr;
    AuthBusyButton* m_send = nullptr;
    bool m_isSubmitting = false;
    bool m_hasSent = false;
    bool m_closing = false;
    int m_resendSecondsLeft = 0;
    QString m_successText;
    QString m_errorText;
};

} // namespace brindle
