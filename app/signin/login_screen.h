#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace brindle {

class CircularProgressIndicator;
class TranslatedText;

// The sign-in screen, shown while no user is signed in: the address and password of a
// mailbox, the "자동 로그인" choice and the sign-in button; beside it, on wide windows,
// the brand pane.
class LoginScreen : public QWidget {
    Q_OBJECT

public:
    // At this width and above the brand pane stands beside the form.
    static constexpr int kWideWidth = 1024;

    explicit LoginScreen(QWidget* parent = nullptr);

    // The messages under the fields, or empty texts when they pass.
    static QString emailProblem(const QString& text);
    static QString passwordProblem(const QString& text);

    // Validates both fields and, when they pass, signs in with them as typed.
    void submit();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow();
    void prefillFromController();
    void followBusy();
    void retranslate();
    void placePanes();

    QWidget* m_formPane;
    QWidget* m_brandPane;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QToolButton* m_passwordToggle;
    TranslatedText* m_emailError;
    TranslatedText* m_passwordError;
    QCheckBox* m_autoSignIn;
    QPushButton* m_submit;
    CircularProgressIndicator* m_progress;
    bool m_followed = false;
};

} // namespace brindle
