#pragma once

#include <memory>

#include <QWidget>

#include "signin/auth_legal_footer.h"

class QLineEdit;

namespace brindle {

class AuthApi;
class AuthBusyButton;
class AuthErrorBox;
class TranslatedText;

// Asks the service to mail a password-reset link, valid for 5 minutes, to an account's
// recovery address, given the account's login e-mail and business name.
class PasswordResetScreen : public QWidget {
    Q_OBJECT

public:
    explicit PasswordResetScreen(const QString& initialLoginEmail, QWidget* parent = nullptr,
                                 AuthLegalFooter::UrlOpener opener = {});
    ~PasswordResetScreen() override;

    void submit();
    bool isSubmitting() const { return m_isSubmitting; }

private:
    QWidget* buildForm(const QString& initialLoginEmail);
    void rebuild();

    std::unique_ptr<AuthApi> m_api;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_company = nullptr;
    TranslatedText* m_emailError = nullptr;
    TranslatedText* m_companyError = nullptr;
    QWidget* m_messageArea = nullptr;
    AuthErrorBox* m_message = nullptr;
    AuthBusyButton* m_send = nullptr;
    bool m_isSubmitting = false;
    bool m_closing = false;
    QString m_messageText;
};

} // namespace brindle
