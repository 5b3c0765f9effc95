#pragma once

#include <QString>
#include <QWidget>

#include "signin/auth_legal_footer.h"
#include "signin/auth_page_panes.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace brindle {

class AuthFieldClearButton;
class CircularProgressIndicator;
class TranslatedText;

// The sign-in screen, shown while no user is signed in: the address and password of a
// mailbox, the "자동 로그인" choice and the sign-in button, the links to the find-ID,
// password-reset and sign-up pages; beside it, on wide windows, the brand pane. The
// pages open on the PageStack above the screen.
class LoginScreen : public QWidget {
    Q_OBJECT

public:
    // At this width and above the brand pane stands beside the form.
    static constexpr int kWideWidth = AuthPagePanes::kWideWidth;

    explicit LoginScreen(QWidget* parent = nullptr, AuthLegalFooter::UrlOpener opener = {});

    // The messages under the fields, or empty texts when they pass.
    static QString emailProblem(const QString& text);
    static QString passwordProblem(const QString& text);

    // Validates both fields and, when they pass, signs in with them as typed.
    void submit();
    void openFindId();
    // The page starts with the e-mail field's address, without surrounding blanks.
    void openPasswordReset();
    // A finished sign-up comes back with its address and password and signs in at once.
    void openSignUp();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildForm();
    void follow();
    void prefillFromController();
    void followBusy();
    void followFieldTexts();
    void retranslate();
    void finishSignUp(const QVariant& result);

    // The pages above the screen open their legal links with it too.
    AuthLegalFooter::UrlOpener m_opener;
    AuthPagePanes* m_panes = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_password = nullptr;
    AuthFieldClearButton* m_emailClear = nullptr;
    AuthFieldClearButton* m_passwordClear = nullptr;
    QToolButton* m_passwordToggle = nullptr;
    TranslatedText* m_emailError = nullptr;
    TranslatedText* m_passwordError = nullptr;
    QCheckBox* m_autoSignIn = nullptr;
    QPushButton* m_submit = nullptr;
    CircularProgressIndicator* m_progress = nullptr;
    bool m_followed = false;
};

} // namespace brindle
