#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QWidget>

#include "api/auth_api.h"
#include "signin/auth_legal_footer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace brindle {

class AppTimer;
class AuthBusyButton;
class AuthErrorBox;
class CrossFadeOverlay;
class SignUpProgressView;
class TranslatedText;

// A new company's sign-up: its name, its domain and the representative mailbox's id and
// password, a recovery address proved with a six-digit code that expires, the consent,
// and then the service making the account step by step. A finished sign-up closes the
// page with a SignUpResult; back is refused while it runs.
class SignUpScreen : public QWidget {
    Q_OBJECT

public:
    explicit SignUpScreen(QWidget* parent = nullptr, AuthLegalFooter::UrlOpener opener = {});
    ~SignUpScreen() override;

    void sendRecoveryCode();
    void verifyRecoveryCode();
    void submit();
    void openLegalPage(const QUrl& url);

    // Derived afresh at each use from the fields and the clock.
    QString recoveryEmailInput() const;
    int codeSecondsLeft() const;
    int resendSecondsLeft() const;
    bool isRecoveryVerified() const;
    QString representativeAddress() const;

    bool isSubmitting() const { return m_isSubmitting; }
    QList<SignUpProgressStep> steps() const { return m_steps; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildIdentity();
    QWidget* buildSecurity();
    QWidget* buildConsent();
    bool validateIdentity();
    bool validateSecurity();
    void showDomainProblem();
    void followRecoveryEmail();
    void startCountdown();
    void tick();
    void storeStep(const SignUpProgressStep& step);
    void showBody(bool progress);
    void rebuild();

    std::unique_ptr<AuthApi> m_api;
    AuthLegalFooter::UrlOpener m_opener;
    AppTimer* m_countdown;

    QLineEdit* m_company = nullptr;
    QLineEdit* m_domain = nullptr;
    QLineEdit* m_mailboxId = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_passwordConfirm = nullptr;
    QLineEdit* m_recovery = nullptr;
    QLineEdit* m_code = nullptr;
    TranslatedText* m_companyError = nullptr;
    TranslatedText* m_domainError = nullptr;
    TranslatedText* m_mailboxIdError = nullptr;
    TranslatedText* m_passwordError = nullptr;
    TranslatedText* m_passwordConfirmError = nullptr;
    TranslatedText* m_recoveryError = nullptr;
    QToolButton* m_domainHelp = nullptr;
    QLabel* m_domainSuffix = nullptr;
    QLabel* m_preview = nullptr;
    AuthBusyButton* m_send = nullptr;
    TranslatedText* m_recoveryNote = nullptr;
    QWidget* m_codeArea = nullptr;
    AuthBusyButton* m_confirm = nullptr;
    TranslatedText* m_codeTime = nullptr;
    TranslatedText* m_resendStatus = nullptr;
    QWidget* m_messageArea = nullptr;
    AuthErrorBox* m_message = nullptr;
    QCheckBox* m_terms = nullptr;
    AuthBusyButton* m_submit = nullptr;
    QWidget* m_formView = nullptr;
    SignUpProgressView* m_progressView = nullptr;
    QWidget* m_body = nullptr;
    CrossFadeOverlay* m_fade = nullptr;

    QList<SignUpProgressStep> m_steps;
    std::optional<qint64> m_challengeId;
    QDateTime m_codeExpiresAt;
    QDateTime m_resendAvailableAt;
    std::optional<QString> m_verificationToken;
    std::optional<QString> m_verifiedRecoveryEmail;
    QString m_messageText;
    bool m_domainTouched = false;
    bool m_isSendingCode = false;
    bool m_isVerifyingCode = false;
    bool m_isSubmitting = false;
    bool m_closing = false;
};

} // namespace brindle
